// A CSV file planned a piece at a time, as the preview does it: whatever the size of the
// pieces (cut inside a quoted field, between CR and LF, inside a Hebrew letter), the plan is
// the one the whole file gives, in every encoding; and the plan's compact rows give back
// exactly the records and reasons put in.

#include "core/exchange/CsvPlanner.h"
#include "core/exchange/ImportPlan.h"
#include "core/exchange/PlannedRows.h"
#include "core/exchange/RowJudge.h"
#include "tests/support/TempStore.h"
#include "tests/support/Windows1255.h"

#include <QtTest>

using namespace exchange;

namespace
{

// Everything a plan shows, row by row.
QStringList planText(const ImportPlan& plan)
{
    // The first four entries hold the problem, its line, the encoding and the joined header. Two
    // plans therefore compare equal only when these agree and every row agrees too.
    QStringList out{plan.problem, QString::number(plan.problemLine), plan.encoding,
                    plan.fileHeader.join(u'|')};
    for (const PlannedRow& row : plan.rows)
        out.append(QStringLiteral("%1 %2 %3 [%4]")
                       .arg(row.line)
                       .arg(int(row.verdict))
                       .arg(row.reason, row.values.join(QStringLiteral("] ["))));
    return out;
}

ImportPlan planInPieces(Store& store, schema::Table table, const QByteArray& bytes, qsizetype piece)
{
    ImportPlan plan;
    CsvPlanner planner(store, table, QStringLiteral("f.csv"), bytes);
    // The loop body is empty because step both advances the planner and fills plan; the loop ends
    // when step returns false.
    while (planner.step(plan, {}, piece)) {
    }
    return plan;
}

} // namespace

class TestImportPieces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void planInPiecesIsThePlanOfTheWholeFile_data();
    void planInPiecesIsThePlanOfTheWholeFile();
    void compactRowsGiveBackWhatWasPut_data();
    void compactRowsGiveBackWhatWasPut();
    void entryEqualToOneInTheBookIsSkipped();
};

void TestImportPieces::planInPiecesIsThePlanOfTheWholeFile_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QByteArray>("file");
    // One file holds many edge cases: a quoted field with a CRLF and a comma, the same Dana row
    // twice, a row equal to the stored entry, a row with no name, a blank line, doubled quotes, a
    // leading = and a leading apostrophe, an LF-only ending and a last line with no newline.
    const QString book =
        QStringLiteral("שם,טלפון נייד,טלפון בעבודה,דואר אלקטרוני,הערות\r\n"
                       "דנה לוי,050-1,03-1,dana@l.co.il,\"שורה אחת\r\nושורה שנייה, עם פסיק\"\r\n"
                       "קיים,1,,,\r\n"
                       ",050-2,,,בלי שם\r\n"
                       "\r\n"
                       "דנה לוי,050-1,03-1,dana@l.co.il,\"שורה אחת\r\nושורה שנייה, עם פסיק\"\r\n"
                       "\"אבי \"\"הגדול\"\"\",052-3,,,=1+2\r\n"
                       "יוסי,053-4,,,'-מינוס\n"
                       "רות,054-5,,,סוף בלי שורה חדשה");
    QTest::newRow("phone book, UTF-8") << int(schema::Table::PhoneBook) << book.toUtf8();
    QTest::newRow("phone book, UTF-8 with a mark")
        << int(schema::Table::PhoneBook) << QByteArray("\xEF\xBB\xBF") + book.toUtf8();
    QTest::newRow("phone book, Windows-1255") << int(schema::Table::PhoneBook) << windows1255(book);
    QByteArray stray = book.toUtf8();
    // 0xFF is never valid in UTF-8, so the stray byte makes the file invalid UTF-8 just before one
    // row.
    stray.insert(stray.indexOf("יוסי"), "\xFF");
    QTest::newRow("phone book, UTF-8 with a stray byte") << int(schema::Table::PhoneBook) << stray;
    // The directory has 101 twice, a non-digit number 1a, the stored number 5, a nine-digit number
    // and a quoted name that runs over a line break.
    const QString directory = QStringLiteral("שלוחה;שם;מחלקה\n"
                                             "101;אבי;הנהלה\n"
                                             "102;בני;מכירות\n"
                                             "101;גדי;הנהלה\n"
                                             "1a;דנה;רכש\n"
                                             "5;קיים;x\n"
                                             "123456789;ארוך;רכש\n"
                                             "\"103\";\"הדס\n"
                                             "כהן\";\"מחסן\"\n");
    QTest::newRow("directory, semicolons") << int(schema::Table::Extensions) << directory.toUtf8();
    // The added row opens a quote that is never closed before the end of the file.
    QTest::newRow("directory, quote left open")
        << int(schema::Table::Extensions) << (directory + QStringLiteral("104;\"זהבה;רכש\n")).toUtf8();
    QTest::newRow("unknown headings")
        << int(schema::Table::Extensions) << QByteArray("a,b,c\n1,2,3\n4,5,6\n");
    QTest::newRow("field too long") << int(schema::Table::Extensions)
                                    << "number,name,department\n1,a,b\n2," + QByteArray(70000, 'x') + ",c\n";
}

void TestImportPieces::planInPiecesIsThePlanOfTheWholeFile()
{
    QFETCH(int, table);
    QFETCH(QByteArray, file);
    // One stored phone book entry and one stored extension match the rows named קיים in the files,
    // so the judge has existing records to compare against.
    TempStore ts;
    ts.db().insert(schema::Table::PhoneBook, {"קיים", "1", "", "", "", ""});
    ts.db().insert(schema::Table::Extensions, {"5", "קיים", "x"});
    const auto t = schema::Table(table);
    // A piece one byte larger than the file lets a single step see it all; the result is the
    // reference plan.
    const QStringList whole = planText(planInPieces(ts.db(), t, file, file.size() + 1));
    // The plan must have rows beyond the four summary entries, or else a problem message, so an
    // empty plan cannot pass by matching itself.
    QVERIFY(whole.size() > 4 || !whole.front().isEmpty());
    // Pieces of 1, 2 and 3 bytes split multibyte letters and CR LF pairs; 7 and 64 fall at other
    // offsets.
    for (const qsizetype piece : {1, 2, 3, 7, 64}) {
        const QStringList pieces = planText(planInPieces(ts.db(), t, file, piece));
        if (pieces != whole)
            qWarning().noquote() << "pieces of" << piece << "\n"
                                 << pieces.join(u'\n') << "\nwhole\n"
                                 << whole.join(u'\n');
        QCOMPARE(pieces, whole);
    }
    // And what the whole file gives is what readCsv reads from it, mapped and judged.
    const ImportPlan plan = planCsvImport(ts.db(), t, QStringLiteral("f.csv"), file);
    QCOMPARE(planText(plan), whole);
}

void TestImportPieces::compactRowsGiveBackWhatWasPut_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::newRow("empty fields") << QStringList{"", "", "", "", "", ""};
    QTest::newRow("a mark and a last character")
        << QStringList{QString(QChar(0xFEFF)) + "א", QString(QChar(0xFFFF))};
    QTest::newRow("line ends and a NUL-free control")
        << QStringList{"a\r\nb\rc\n", QString(QChar(0x1F)), "x"};
    QTest::newRow("lengths of one, two and three bytes")
        << QStringList{QString(127, u'a'), QString(128, u'b'), QString(20000, u'ש')};
    QTest::newRow("outside the first plane") << QStringList{QString::fromUcs4(U"\U0001F600 \U00010400")};
    QTest::newRow("longer than a block") << QStringList{QString(700000, u'ת'), "after"};
}

void TestImportPieces::compactRowsGiveBackWhatWasPut()
{
    QFETCH(QStringList, values);
    PlannedRows rows;
    // Enough rows around it to fill more than one block.
    for (int i = 0; i < 3000; ++i) {
        rows.append(i + 2, {QStringLiteral("שורה %1").arg(i), QString(300, u'x')});
        if (i == 1500) {
            // It is appended after loop row 1500, so rows 0 to 1500 come before it and it sits at
            // index 1501.
            rows.append(9999, values);
            rows.setVerdict(rows.size() - 1, Verdict::Skip, texts::entryTwiceInFile, 17);
        }
    }
    // Set after all appends, this checks that a later verdict on the first row keeps the block
    // contents intact.
    rows.setVerdict(0, Verdict::Error, texts::noEntryName);
    const PlannedRow put = rows.at(1501);
    QCOMPARE(put.values, values);
    QCOMPARE(put.line, 9999);
    QCOMPARE(put.verdict, Verdict::Skip);
    QCOMPARE(put.reason, texts::entryTwiceInFile.arg(17));
    QCOMPARE(rows.at(0).reason, texts::noEntryName);
    QCOMPARE(rows.at(0).verdict, Verdict::Error);
    // A row that never got a verdict reads back with an empty reason.
    QCOMPARE(rows.at(1).reason, QString());
    // Index 3000 is the last row: 3000 loop rows plus the inserted one make 3001, and the last
    // loop row is i = 2999.
    QCOMPARE(rows.at(2999 + 1).values, (QStringList{QStringLiteral("שורה 2999"), QString(300, u'x')}));
    QCOMPARE(rows.size(), 3001);
}

// An entry equal in every field to one of the book's is skipped; one field apart, it is added.
void TestImportPieces::entryEqualToOneInTheBookIsSkipped()
{
    const int fields = schema::fieldCount(schema::Table::PhoneBook);
    // Builds a full phone book row: the given first field, then "שדה 1" and onward for each
    // remaining field.
    const auto entry = [fields](const QString& first) {
        QStringList values{first};
        for (int f = 1; f < fields; ++f)
            values << QStringLiteral("שדה %1").arg(f);
        return values;
    };
    TableRows book;
    book.fieldCount = fields;
    for (const QString& name : {QStringLiteral("דנה לוי"), QStringLiteral("Avi")}) {
        // Row ids 1 and 2; the values go into one flat list, and fieldCount tells where each row's
        // values end.
        book.rowids << book.rowids.size() + 1;
        for (const QString& value : entry(name))
            book.values.append(value);
    }
    RowJudge judge(schema::Table::PhoneBook, book);
    PlannedRows rows;
    QStringList apart = entry(QStringLiteral("Avi"));
    // apart matches the stored Avi in every field except the last, which gets an added "!".
    apart.last() += QStringLiteral("!");
    // Rows land in add order at indices 0 to 2; 2, 3 and 4 are the line numbers given for each
    // entry.
    judge.add(rows, 2, entry(QStringLiteral("דנה לוי")));
    judge.add(rows, 3, apart);
    judge.add(rows, 4, entry(QStringLiteral("Avi")));
    QCOMPARE(rows.at(0).verdict, Verdict::Skip);
    QCOMPARE(rows.at(0).reason, texts::entryInBook);
    QCOMPARE(rows.at(1).verdict, Verdict::Add);
    QCOMPARE(rows.at(2).verdict, Verdict::Skip);
    QCOMPARE(rows.at(2).reason, texts::entryInBook);
}

QTEST_GUILESS_MAIN(TestImportPieces)
#include "test_import_pieces.moc"
