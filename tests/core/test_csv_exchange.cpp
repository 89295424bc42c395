// Lists in and out as CSV, without any window: the bytes written, reading what others write
// (encodings, separators, quotes), the verdicts of an import, the round trip through a real
// encrypted store, a commit that fails half way, and one table of bad files.

#include "core/directory/RecordChecks.h"
#include "core/exchange/Csv.h"
#include "core/exchange/Export.h"
#include "core/exchange/FileExchange.h"
#include "core/exchange/ImportPlan.h"
#include "tests/support/TempStore.h"
#include "tests/support/Windows1255.h"

#include <QFile>
#include <QtTest>

using namespace exchange;

namespace
{

// Returns the three bytes of the UTF-8 byte order mark, which the writer puts first in every file
// and which the reader uses to tell marked UTF-8 from plain UTF-8.
QByteArray bom()
{
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

} // namespace

// Each private slot runs as one test; a slot ending in _data supplies the named rows that QFETCH
// reads in the slot of the same name without the suffix.
class TestCsvExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formulasNeutralisedAndRestored_data();
    void formulasNeutralisedAndRestored();
    void fieldsQuotedOnlyWhenNeeded_data();
    void fieldsQuotedOnlyWhenNeeded();
    void fileHasMarkHeaderAndCrlf();
    void readsEncodingsAndSeparators_data();
    void readsEncodingsAndSeparators();
    void quotedFieldsKeepNewLinesAndLineNumbers();
    void directoryVerdicts();
    void headingsMapped_data();
    void headingsMapped();
    void roundTripThroughStore();
    void failedCommitWritesNothing();
    void numberAddedSincePlanIsSkipped();
    void progressToTheEndOrCancelled_data();
    void progressToTheEndOrCancelled();
    void badFilesRefusedWithReason_data();
    void badFilesRefusedWithReason();
    void controlCharacterReadsBack();
};

// A field starting with =, +, -, @, tab or carriage return gets one leading apostrophe. A field
// that already starts with an apostrophe gets another, so restoring strips exactly one: "'=x" is
// written as "''=x" and read back as "'=x". Text with these signs only later, leading zeros and
// empty text pass unchanged.
void TestCsvExchange::formulasNeutralisedAndRestored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::newRow("equals") << "=1+2"
                            << "'=1+2";
    QTest::newRow("plus") << "+972"
                          << "'+972";
    QTest::newRow("minus") << "-5"
                           << "'-5";
    QTest::newRow("at") << "@SUM(A1)"
                        << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx"
                         << "'\tx";
    QTest::newRow("carriage return") << "\rx"
                                     << "'\rx";
    QTest::newRow("apostrophe kept through") << "'=x"
                                             << "''=x";
    QTest::newRow("plain apostrophe") << "'abc"
                                      << "''abc";
    QTest::newRow("Hebrew") << "שלום"
                            << "שלום";
    QTest::newRow("equals later") << "a=b"
                                  << "a=b";
    QTest::newRow("number") << "0101"
                            << "0101";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCsvExchange::formulasNeutralisedAndRestored()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    // Both directions are checked on every row, so restoreFormula must undo neutraliseFormula
    // exactly, including on text that needs no change.
    QCOMPARE(neutraliseFormula(stored), written);
    QCOMPARE(restoreFormula(written), stored);
}

// Only a comma, a double quote or a new line makes a field quoted, with inner quotes doubled; a
// semicolon stays bare because the writer separates with commas. The formula row is neutralised
// first and then quoted, because it holds quotes: =HYPERLINK("x") becomes "'=HYPERLINK(""x"")".
void TestCsvExchange::fieldsQuotedOnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "abc" << QByteArray("abc");
    QTest::newRow("leading zero") << "0101" << QByteArray("0101");
    QTest::newRow("comma") << "a,b" << QByteArray("\"a,b\"");
    QTest::newRow("quote") << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\"");
    QTest::newRow("new line") << "a\nb" << QByteArray("\"a\nb\"");
    QTest::newRow("semicolon not quoted") << "a;b" << QByteArray("a;b");
    QTest::newRow("Hebrew UTF-8") << "דנה" << QString("דנה").toUtf8();
    QTest::newRow("formula") << "=HYPERLINK(\"x\")" << QByteArray("\"'=HYPERLINK(\"\"x\"\")\"");
}

void TestCsvExchange::fieldsQuotedOnlyWhenNeeded()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray out;
    // The field is appended to the array it is given; out starts empty, so the comparison sees
    // this one field alone.
    appendCsvField(out, text);
    QCOMPARE(out, bytes);
}

void TestCsvExchange::fileHasMarkHeaderAndCrlf()
{
    const QByteArray file = writeCsv({"h1", "h2"}, {{"1", "a"}, {"2", "b"}});
    // The file opens with the mark, and every record ends with CRLF, the last one included.
    QCOMPARE(file, bom() + "h1,h2\r\n1,a\r\n2,b\r\n");
}

void TestCsvExchange::readsEncodingsAndSeparators_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<char>("separator");
    // arg fills each %1 with the separator under test; the spaces around the department must come
    // through reading untouched.
    const QString text = QStringLiteral("מספר%1שם%1מחלקה\r\n0101%1אבג דהו%1 מכירות \r\n");
    // Only a file that starts with the mark reports Utf8WithMark; the same text without it must be
    // detected as plain UTF-8.
    QTest::newRow("UTF-8 with mark, comma")
        << bom() + text.arg(',').toUtf8() << int(TextEncoding::Utf8WithMark) << ',';
    QTest::newRow("UTF-8, semicolon") << text.arg(';').toUtf8() << int(TextEncoding::Utf8) << ';';
    QTest::newRow("UTF-8, tab") << text.arg('\t').toUtf8() << int(TextEncoding::Utf8) << '\t';
    QTest::newRow("Windows-1255, comma")
        << windows1255(text.arg(',')) << int(TextEncoding::Windows1255) << ',';
    QTest::newRow("Windows-1255, semicolon")
        << windows1255(text.arg(';')) << int(TextEncoding::Windows1255) << ';';
}

void TestCsvExchange::readsEncodingsAndSeparators()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(char, separator);
    // readCsv gets no hints: it has to find the encoding and the separator from the bytes alone.
    const CsvTable table = readCsv(bytes);
    QVERIFY2(table.ok(), qPrintable(table.problem));
    QCOMPARE(int(table.encoding), encoding);
    QCOMPARE(table.separator, separator);
    QCOMPARE(table.header, (QStringList{"מספר", "שם", "מחלקה"}));
    QCOMPARE(table.rows, (QList<QStringList>{{"0101", "אבג דהו", " מכירות "}}));
}

void TestCsvExchange::quotedFieldsKeepNewLinesAndLineNumbers()
{
    const QByteArray bytes = "number,name,department\r\n"
                             "1,\"two\r\nlines\",\"a \"\"quote\"\"\"\r\n"
                             "\r\n"
                             "2,\"x,y\",z\r\n";
    const CsvTable table = readCsv(bytes);
    QVERIFY2(table.ok(), qPrintable(table.problem));
    QCOMPARE(table.rows, (QList<QStringList>{{"1", "two\r\nlines", "a \"quote\""}, {"2", "x,y", "z"}}));
    // lines holds the 1-based file line on which each record starts (2 and 5 here), not the
    // record's index, so later messages can point into the file.
    QCOMPARE(table.lines, (QList<int>{2, 5}));
}

void TestCsvExchange::directoryVerdicts()
{
    TempStore ts;
    ts.db().insert(schema::Table::Extensions, {"100", "קיים", "הנהלה"});
    const QByteArray file =
        QStringLiteral("מספר,שם,מחלקה\n"
                       "200,חדש,מכירות\n"    // 2 add
                       "100,כפול,הנהלה\n"    // 3 in the list
                       "200,שוב,מכירות\n"    // 4 twice in the file
                       ",בלי מספר,x\n"       // 5 empty number
                       "12a,אות,x\n"         // 6 not digits
                       "٣٣,ספרות הודיות,x\n" // 7 other digits
                       "123456789,ארוך,x\n"  // 8 over 8 digits
                       "300,   ,x\n"         // 9 blank name
                       "301,שם,\n"           // 10 empty department
                       "302,%1,x\n"          // 11 name of 31
                       "303,שם,%2\n"         // 12 department of 31
                       "304,%3,%4\n")        // 13 both at the limit
            .arg(QString(31, u'א'), QString(31, u'ב'), QString(30, u'ג'), QString(30, u'ד'))
            .toUtf8();
    // Planning only reads the store: it gives one verdict per data line, in file order, and writes
    // nothing.
    const ImportPlan plan = planCsvImport(ts.db(), schema::Table::Extensions, "f.csv", file);
    QVERIFY2(plan.ok(), qPrintable(plan.problem));
    struct Expected {
        int line;
        Verdict verdict;
        QString reason;
    };
    const QList<Expected> expected{
        {2, Verdict::Add, {}},
        {3, Verdict::Skip, texts::numberInList},
        {4, Verdict::Skip, texts::numberTwiceInFile.arg(2)},
        {5, Verdict::Error, recordtexts::noNumber},
        {6, Verdict::Error, recordtexts::digitsOnly},
        {7, Verdict::Error, recordtexts::digitsOnly},
        {8, Verdict::Error, texts::numberTooLong},
        {9, Verdict::Error, recordtexts::noName},
        {10, Verdict::Error, recordtexts::noGroup},
        {11, Verdict::Error, texts::nameTooLong},
        {12, Verdict::Error, texts::groupTooLong},
        {13, Verdict::Add, {}},
    };
    QCOMPARE(plan.rows.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(plan.rows.at(i).line, expected.at(i).line);
        QCOMPARE(plan.rows.at(i).verdict, expected.at(i).verdict);
        QCOMPARE(plan.rows.at(i).reason, expected.at(i).reason);
    }
    QCOMPARE(plan.counts().added, 2);
    QCOMPARE(plan.counts().skipped, 2);
    QCOMPARE(plan.counts().refused, 8);
    QVERIFY(refusedLines(plan).first().startsWith("f.csv (שורה 5): "));

    // The commit writes only the rows marked Add, and the listing then shows the record that was
    // there first, followed by the new ones in file order.
    const ImportCounts done = commitPlan(ts.db(), plan);
    QCOMPARE(done.added, 2);
    QCOMPARE(recordsOf(ts.db(), schema::Table::Extensions),
             (QList<QStringList>{{"100", "קיים", "הנהלה"},
                                 {"200", "חדש", "מכירות"},
                                 {"304", QString(30, u'ג'), QString(30, u'ד')}}));
}

void TestCsvExchange::headingsMapped_data()
{
    QTest::addColumn<QStringList>("header");
    // For each of the three fields, this gives the header column it should map to.
    QTest::addColumn<QList<int>>("columns"); // number, name, department; -1 none
    QTest::newRow("own extensions") << exportHeader(schema::Table::Extensions) << QList<int>{0, 1, 2};
    QTest::newRow("own lines") << exportHeader(schema::Table::OutsideLines) << QList<int>{0, 1, 2};
    QTest::newRow("English, other order")
        << QStringList{"Department", "Name", "Extension"} << QList<int>{2, 1, 0};
    // Surrounding spaces, letter case, doubled inner spaces and a trailing dot must not stop a
    // heading from matching.
    QTest::newRow("spaces and case") << QStringList{" NUMBER ", "full  name", "Dept."} << QList<int>{0, 1, 2};
    QTest::newRow("unknown department") << QStringList{"מספר", "שם", "הערות"} << QList<int>{0, 1, -1};
}

void TestCsvExchange::headingsMapped()
{
    QFETCH(QStringList, header);
    QFETCH(QList<int>, columns);
    // mapping.at(f) lists the header columns found for field f; the first one counts, and an empty
    // list reads as -1.
    const ColumnMapping mapping = guessMapping(schema::Table::Extensions, header);
    for (int f = 0; f < 3; ++f)
        QCOMPARE(mapping.at(f).value(0, -1), columns.at(f));
    // missingColumns is empty exactly when every one of the three fields found a column.
    QCOMPARE(missingColumns(schema::Table::Extensions, mapping).isEmpty(), !columns.contains(-1));
}

void TestCsvExchange::roundTripThroughStore()
{
    // Each record touches a writer rule: a comma, quotes, a formula start, a new line, a leading
    // apostrophe, outer spaces, a leading tab, and a leading zero that must stay text.
    const QList<QStringList> records{
        {"0101", "דנה, לוי", "מכירות \"צפון\""},
        {"2", "=SUM(A1)", "+ שיווק"},
        {"30", "שורה\nשנייה", "-"},
        {"4", "'ציטוט", "@בית"},
        {"5", " רווחים ", "\tטאב"},
    };
    // Each table gets fresh stores, so the two passes share nothing.
    for (schema::Table table : {schema::Table::Extensions, schema::Table::OutsideLines}) {
        TempStore source;
        for (const QStringList& r : records)
            source.db().insert(table, r);
        const QString path = source.folder() + "/out.csv";
        // An empty string back means the file was written; anything else is the error text.
        QCOMPARE(exportCsvFile(path, exportHeader(table), recordsInListOrder(source.db(), table)), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        TempStore empty;
        // The target store is empty, so every record should be planned as an add.
        const ImportPlan plan = planCsvImport(empty.db(), table, path, bytes);
        QVERIFY2(plan.ok(), qPrintable(plan.problem));
        QCOMPARE(plan.counts().added, records.size());
        commitPlan(empty.db(), plan);
        QList<QStringList> sorted = recordsOf(empty.db(), table);
        // The imported records must match the source in its list order, so nothing was lost or
        // changed on the way.
        QCOMPARE(sorted, recordsInListOrder(source.db(), table));

        // Its own export read back into the store it came from changes nothing.
        const ImportPlan again = planCsvImport(source.db(), table, path, bytes);
        QCOMPARE(again.counts().skipped, records.size());
        QCOMPARE(again.counts().added, 0);
        const QList<QStringList> before = recordsOf(source.db(), table);
        commitPlan(source.db(), again);
        QCOMPARE(recordsOf(source.db(), table), before);
    }
}

// The trigger aborts any insert once the table holds two rows, so the third insert of the commit
// fails.
void TestCsvExchange::failedCommitWritesNothing()
{
    TempStore ts;
    const QString name = schema::tableName(schema::Table::Extensions);
    // The third insert is refused by the store.
    ts.execOther(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 WHEN (SELECT count(*) FROM %1) >= 2 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .arg(name));
    // Planning does not run the trigger, so all three rows are still planned as adds.
    const QByteArray file = "number,name,department\n1,a,b\n2,c,d\n3,e,f\n";
    const ImportPlan plan = planCsvImport(ts.db(), schema::Table::Extensions, "f.csv", file);
    QCOMPARE(plan.counts().added, 3);
    QVERIFY_THROWS_EXCEPTION(StoreError, commitPlan(ts.db(), plan));
    // Both the listing and the raw table rows must be empty: the first two inserts were undone
    // with the failed third.
    QVERIFY(recordsOf(ts.db(), schema::Table::Extensions).isEmpty());
    QVERIFY(ts.rows(name).isEmpty());
}

void TestCsvExchange::numberAddedSincePlanIsSkipped()
{
    TempStore ts;
    const ImportPlan plan =
        planCsvImport(ts.db(), schema::Table::Extensions, "f.csv", "number,name,department\n1,a,b\n2,c,d\n");
    QCOMPARE(plan.counts().added, 2);
    // Number 2 is inserted after planning but before the commit.
    ts.insert(schema::tableName(schema::Table::Extensions), {{"2", "אחר", "x"}});
    // The commit checks numbers again, so the planned add of 2 becomes a skip and the newer record
    // stays.
    const ImportCounts done = commitPlan(ts.db(), plan);
    QCOMPARE(done.added, 1);
    QCOMPARE(done.skipped, 1);
    QCOMPARE(recordsOf(ts.db(), schema::Table::Extensions),
             (QList<QStringList>{{"2", "אחר", "x"}, {"1", "a", "b"}}));
}

// A long file through its plan and commit: progress goes up to its end in each stage; a
// cancel at any point stops the import with nothing written, as another program sees it too.
void TestCsvExchange::progressToTheEndOrCancelled_data()
{
    // -1 never cancels; otherwise the callback answers false in that stage once done reaches
    // cancelAt.
    QTest::addColumn<int>("cancelStage"); // -1: never
    QTest::addColumn<qint64>("cancelAt"); // the done count at which the answer turns false
    QTest::newRow("not cancelled") << -1 << qint64(0);
    QTest::newRow("while reading") << int(ImportStage::Reading) << qint64(0);
    QTest::newRow("while checking") << int(ImportStage::Checking) << qint64(1);
    // 2500 stops the writing half way; 5000 lets every row be inserted and stops just before the
    // commit.
    QTest::newRow("while writing") << int(ImportStage::Writing) << qint64(2500);
    QTest::newRow("just before the commit") << int(ImportStage::Writing) << qint64(5000);
}

void TestCsvExchange::progressToTheEndOrCancelled()
{
    QFETCH(int, cancelStage);
    QFETCH(qint64, cancelAt);
    TempStore ts;
    const QString table = schema::tableName(schema::Table::Extensions);
    // This one existing record must be all that remains after any cancel.
    ts.db().insert(schema::Table::Extensions, {"1", "קיים", "הנהלה"});
    constexpr int fileRows = 5000;
    QByteArray csv = "number,name,department\r\n";
    for (int i = 0; i < fileRows; ++i)
        csv += QStringLiteral("%1,עובד %2,מחלקה\r\n").arg(10000 + i).arg(i).toUtf8();
    const QString path = ts.folder() + "/large.csv";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(csv);
    f.close();

    QHash<int, QPair<qint64, qint64>> last; // stage -> the last done and total told
    // Only reports with a positive total are recorded. Returning false asks for a cancel, which
    // then surfaces as ImportCancelled from either the plan or the commit.
    const ImportProgress progress = [&](ImportStage stage, qint64 done, qint64 total) {
        if (total > 0)
            last[int(stage)] = {done, total};
        return !(int(stage) == cancelStage && done >= cancelAt);
    };
    bool cancelled = false;
    try {
        const ImportPlan plan = planImportFile(ts.db(), schema::Table::Extensions, path, nullptr, progress);
        QVERIFY(plan.ok());
        QCOMPARE(plan.counts().added, fileRows);
        QCOMPARE(commitPlan(ts.db(), plan, progress).added, fileRows);
    } catch (const ImportCancelled&) {
        cancelled = true;
    }
    // A cancel happens exactly in the rows that name a stage, even at done 0 while reading, where
    // the first report already cancels.
    QCOMPARE(cancelled, cancelStage >= 0);
    if (cancelled) {
        QCOMPARE(ts.rows(table), (QList<QStringList>{{"1", "קיים", "הנהלה"}}));
        return;
    }
    // Reading and checking count bytes of the file and writing counts rows; each must end at its
    // total.
    QCOMPARE(last.value(int(ImportStage::Reading)), qMakePair(qint64(csv.size()), qint64(csv.size())));
    QCOMPARE(last.value(int(ImportStage::Checking)), qMakePair(qint64(csv.size()), qint64(csv.size())));
    QCOMPARE(last.value(int(ImportStage::Writing)), qMakePair(qint64(fileRows), qint64(fileRows)));
    // The 5000 rows plus the record that was there before.
    QCOMPARE(ts.rows(table).size(), fileRows + 1);
}

void TestCsvExchange::badFilesRefusedWithReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("line");
    const QByteArray header = "number,name,department\r\n";
    // An empty file, a mark alone, and white space alone all count as empty, with no line given.
    QTest::newRow("empty") << QByteArray() << texts::emptyFile << 0;
    QTest::newRow("mark only") << bom() << texts::emptyFile << 0;
    QTest::newRow("white space only") << QByteArray(" \r\n\r\n") << texts::emptyFile << 0;
    // The length is passed because the bytes hold zeros; without it, the array would end at the
    // first zero.
    QTest::newRow("binary") << QByteArray("PK\x03\x04\x00\x00zip", 9) << texts::binaryFile << 0;
    QTest::newRow("control characters") << QByteArray("\x01\x02\x03,a\n") << texts::binaryFile << 0;
    // After a mark, bytes that are not valid UTF-8 are refused outright rather than read as
    // another encoding.
    QTest::newRow("invalid UTF-8 after a mark") << bom() + header + "1,\xD7,x\r\n" << texts::invalidUtf8 << 0;
    // Without a mark, bytes that are neither UTF-8 nor defined in Windows-1255 leave the encoding
    // unknown.
    QTest::newRow("bytes Windows-1255 leaves undefined") << header + "1,\xFF\xFB,x\r\n"
                                                         << texts::unknownEncoding << 0;
    QTest::newRow("quote never closes") << header + "1,a,b\r\n2,\"open,x\r\n3,c,d\r\n"
                                        << texts::unclosedQuote << 3;
    // A field of ten megabytes is refused and reported on the line where it starts.
    QTest::newRow("line of 10 MB") << header + "1,a,b\r\n2," + QByteArray(10 * 1024 * 1024, 'x') + ",c\r\n"
                                   << texts::fieldTooLong << 3;
    QTest::newRow("missing columns") << QByteArray("number,name\r\n1,a\r\n")
                                     << texts::missingColumn.arg("מחלקה") << 1;
    QTest::newRow("not a list at all")
        << QByteArray("hello world\r\n") << texts::missingColumn.arg("שלוחה מס, שם, מחלקה") << 1;
}

// Whatever the reason, a refused file yields no rows, and committing its plan adds nothing.
void TestCsvExchange::badFilesRefusedWithReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QFETCH(int, line);
    TempStore ts;
    const ImportPlan plan = planCsvImport(ts.db(), schema::Table::Extensions, "bad.csv", bytes);
    QCOMPARE(plan.problem, problem);
    QCOMPARE(plan.problemLine, line);
    QVERIFY(plan.rows.isEmpty());
    QCOMPARE(commitPlan(ts.db(), plan).added, 0);
    QVERIFY(recordsOf(ts.db(), schema::Table::Extensions).isEmpty());
}

// A record holding a control character (pasted from elsewhere) is exported and its file
// imported again whole; only a file mostly of such bytes is taken for a binary one.
void TestCsvExchange::controlCharacterReadsBack()
{
    // Control characters, U+FEFF and U+FFFF inside fields must survive the export and import
    // unchanged, and must not make the file look binary.
    TempStore source;
    const QList<QStringList> entries{
        {QStringLiteral("דנה\x01לוי"), "1", "", "", "", QStringLiteral("a\x1Fb\x07")},
        {QChar(0xFEFF) + QStringLiteral("אבי") + QChar(0xFFFF), "2", "", "", "", ""}};
    for (const QStringList& e : entries)
        source.db().insert(schema::Table::PhoneBook, e);
    const QList<QStringList> listed = recordsInListOrder(source.db(), schema::Table::PhoneBook);
    // The export is built in memory with writeCsv, so no file is involved.
    const QByteArray file = writeCsv(exportHeader(schema::Table::PhoneBook), listed);
    TempStore target;
    const ImportPlan plan = planCsvImport(target.db(), schema::Table::PhoneBook, "book.csv", file);
    QVERIFY2(plan.ok(), qPrintable(plan.problem));
    QCOMPARE(commitPlan(target.db(), plan).added, 2);
    QCOMPARE(recordsOf(target.db(), schema::Table::PhoneBook), listed);
}

// Runs the tests with a core application only, with no GUI.
QTEST_GUILESS_MAIN(TestCsvExchange)
#include "test_csv_exchange.moc"
