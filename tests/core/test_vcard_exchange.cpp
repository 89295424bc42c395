// The phone book as vCards and as CSV, without any window: what is written (3.0, escaped,
// folded), what is read from the cards people actually have (2.1 QUOTED-PRINTABLE Hebrew,
// folded 3.0, 4.0, N without FN, more numbers than the book holds), the usual contact CSV
// headings, and the round trip through a real encrypted store.

#include "core/exchange/Csv.h"
#include "core/exchange/Export.h"
#include "core/exchange/ImportPlan.h"
#include "core/exchange/VCard.h"
#include "tests/support/TempStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace exchange;
using namespace schema::phonebook;

namespace
{

// Builds a phone-book row in column order: name, first phone, second phone, address, e-mail, note.
// Omitted fields default to empty strings, so every row has six values and compares with what the
// readers return.
QStringList entry(const QString& name, const QString& p1 = {}, const QString& p2 = {},
                  const QString& address = {}, const QString& email = {}, const QString& note = {})
{
    return {name, p1, p2, address, email, note};
}

} // namespace

class TestVCardExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesEscapedFoldedVersion3();
    void readsCardsPeopleHave_data();
    void readsCardsPeopleHave();
    void cardWithoutAnyNameRefused();
    void badVCardFiles_data();
    void badVCardFiles();
    void roundTripVCard();
    void roundTripCsvAndContactHeadings();
    void longFileToldAndCancelled();
    void exportReadByAnotherReader();
    void uidStablePerEntry();
};

void TestVCardExchange::writesEscapedFoldedVersion3()
{
    const QString longNote = QString(60, u'ש');
    // The name holds a comma and a semicolon and the address a newline, all of which vCard text
    // must escape. The note is 60 Hebrew letters of two UTF-8 octets each, which is 120 octets, so
    // it cannot fit on one 75-octet line and must fold.
    const QByteArray card = writeVCard(
        entry("לוי, דנה; בת", "03-1234567", "", "רחוב 1\nתל אביב", "d@x.il", longNote), vCardUid("x"));
    QVERIFY(card.startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:"));
    QVERIFY(card.contains(("UID:" + vCardUid("x") + "\r\n").toUtf8()));
    QVERIFY(card.endsWith("END:VCARD\r\n"));
    QVERIFY(card.contains(QString("FN:לוי\\, דנה\\; בת\r\n").toUtf8()));
    // ADR has seven components and the whole address goes into the street, the third, so it is
    // preceded by two semicolons and followed by four; the newline is written as the escape \n.
    QVERIFY(card.contains(QString("ADR:;;רחוב 1\\nתל אביב;;;;\r\n").toUtf8()));
    // No physical line over 75 octets; a folded line goes on after a space, never inside a letter.
    for (const QByteArray& line : card.split('\n')) {
        // Splitting on '\n' leaves the CR at the end of each piece, hence 76.
        QVERIFY2(line.size() <= 76, line.constData()); // 75 plus the CR
        // Decoding and re-encoding a line gives the same bytes only if no two-octet letter was cut
        // in two by a fold.
        QVERIFY(QString::fromUtf8(line).toUtf8() == line);
    }
    QVERIFY(card.contains("\r\n "));
    // Reading the card back must unfold and unescape to exactly the six values written.
    const VCardFile back = readVCards(card);
    QVERIFY(back.ok());
    QCOMPARE(back.rows.size(), 1);
    QCOMPARE(back.rows.front().values,
             entry("לוי, דנה; בת", "03-1234567", "", "רחוב 1\nתל אביב", "d@x.il", longNote));
}

void TestVCardExchange::readsCardsPeopleHave_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");
    // A phone's 2.1 export: QUOTED-PRINTABLE UTF-8 with a soft line break inside a letter.
    QTest::newRow("2.1 quoted-printable Hebrew")
        << QByteArray(
               "BEGIN:VCARD\r\nVERSION:2.1\r\n"
               "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D7=9B=D7=94=D7=9F;=D7=9E=D7=A9=D7=94;;;\r\n"
               "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D7=9E=D7=A9=D7=94 =D7=9B=D7=94=\r\n=D7=9F\r\n"
               "TEL;CELL;PREF:+972501234567\r\nTEL;HOME:03-5555555\r\nEND:VCARD\r\n")
        << entry("משה כהן", "+972501234567", "03-5555555");
    // With no FN the name is built from N, given name before family name; the Windows-1255 charset
    // is honoured, and QUOTED-PRINTABLE is given as a bare parameter.
    QTest::newRow("2.1 Windows-1255 quoted-printable, N only")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                      "N;CHARSET=WINDOWS-1255;QUOTED-PRINTABLE:=EC=E5=E9;=E3=F0=E4\r\nEND:VCARD\r\n")
        << entry("דנה לוי");
    // Lines end in LF alone. The continuation line starts with two spaces: unfolding removes one
    // and the other separates the two words. Group prefixes such as "item1." are ignored, and the
    // non-empty ADR components are joined with ", ".
    QTest::newRow("3.0 folded, escapes, groups")
        << QString(
               "BEGIN:VCARD\nVERSION:3.0\nFN:רונית\n  אברהם\nitem1.TEL;TYPE=WORK:02-111\n"
               "item2.EMAIL;TYPE=INTERNET:r@a.co.il\nADR;TYPE=HOME:;;הרצל 5\\, דירה 2;חיפה;;3100000;ישראל\n"
               "NOTE:שורה א\\nשורה ב\\; סוף\\\\\nEND:VCARD\n")
               .toUtf8()
        << entry("רונית אברהם", "02-111", "", "הרצל 5, דירה 2, חיפה, 3100000, ישראל", "r@a.co.il",
                 "שורה א\nשורה ב; סוף\\");
    // The UTF-8 byte-order mark is skipped, the quoted TYPE list is accepted, and the "tel:"
    // scheme is stripped from the URI value.
    QTest::newRow("4.0 with quoted parameters and a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") +
               QString("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Yael Bar\r\nN:Bar;Yael;;;\r\n"
                       "TEL;VALUE=uri;TYPE=\"voice,cell\":tel:+972-52-000\r\nEMAIL;PREF=1:y@b.com\r\nEND:"
                       "VCARD\r\n")
                   .toUtf8()
        << entry("Yael Bar", "+972-52-000", "", "", "y@b.com");
    // The ";ext=102" part becomes the extensionOfNumber text appended to the number. The empty TEL
    // is skipped, so the second number is the next one, with %2B percent-decoded to "+".
    QTest::newRow("4.0 tel: address with an extension, an empty number")
        << QByteArray(
               "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Office\r\nTEL;VALUE=uri:tel:+972-54-3333333;ext=102\r\n"
               "TEL;TYPE=work:\r\nTEL;VALUE=uri:tel:%2B972-3-555\r\nEND:VCARD\r\n")
        << entry("Office", "+972-54-3333333" + texts::extensionOfNumber.arg("102"), "+972-3-555");
    // Only two phones and one e-mail fit the book. The extra numbers and e-mails are appended to
    // the existing note under the morePhones and moreEmails headings, and N's prefix comes first,
    // so "Levi;Dan;;Dr." gives "Dr. Dan Levi".
    QTest::newRow("four numbers, two e-mails: the rest in the note")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Levi;Dan;;Dr.;\r\nTEL:1\r\nTEL:2\r\nTEL:3\r\nTEL:4\r\n"
                      "EMAIL:a@a\r\nEMAIL:b@b\r\nNOTE:old\r\nEND:VCARD\r\n")
        << entry("Dr. Dan Levi", "1", "2", "", "a@a",
                 QString("old\n") + texts::morePhones + "\n3\n4\n" + texts::moreEmails + "\nb@b");
}

void TestVCardExchange::readsCardsPeopleHave()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    const VCardFile read = readVCards(file);
    QVERIFY2(read.ok(), qPrintable(read.problem));
    QCOMPARE(read.rows.size(), 1);
    QCOMPARE(read.rows.front().values, expected);
}

void TestVCardExchange::cardWithoutAnyNameRefused()
{
    // An empty store to plan against, so that nothing in it matches the cards.
    TempStore ts;
    // Three cards: the first has a name, the second has only a number, and the third repeats the
    // first.
    const QByteArray file = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:3.0\r\nTEL:123\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nEND:VCARD\r\n";
    const ImportPlan plan = planVCardImport(ts.db(), "c.vcf", file);
    QVERIFY(plan.ok());
    QCOMPARE(plan.rows.size(), 3);
    QCOMPARE(plan.rows.at(0).verdict, Verdict::Add);
    QCOMPARE(plan.rows.at(1).verdict, Verdict::Error);
    QCOMPARE(plan.rows.at(1).reason, texts::noEntryName);
    QCOMPARE(plan.rows.at(1).line, 5);
    QCOMPARE(plan.rows.at(2).verdict, Verdict::Skip);
    QCOMPARE(plan.rows.at(2).reason, texts::entryTwiceInFile.arg(1));
    // Only the Error row is listed, as file name, line and reason; the skipped duplicate is not.
    QCOMPARE(refusedLines(plan), QStringList{"c.vcf (שורה 5): " + texts::noEntryName});
}

void TestVCardExchange::badVCardFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("line");
    QTest::newRow("empty") << QByteArray() << texts::emptyFile << 0;
    QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << texts::emptyFile << 0;
    // The length is passed explicitly because the literal contains NUL bytes, which would end it
    // early.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10) << texts::binaryFile << 0;
    QTest::newRow("a CSV named .vcf") << QByteArray("name,phone\r\nDan,1\r\n") << texts::notVCard << 0;
    QTest::newRow("card never ends") << QByteArray(
                                            "BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:B\r\n")
                                     << texts::unendedCard << 4;
    QTest::newRow("line of 10 MB") << QByteArray("BEGIN:VCARD\r\nNOTE:") + QByteArray(10 * 1024 * 1024, 'x') +
                                          "\r\nEND:VCARD\r\n"
                                   << texts::fieldTooLong << 2;
}

void TestVCardExchange::badVCardFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QFETCH(int, line);
    TempStore ts;
    const ImportPlan plan = planVCardImport(ts.db(), "bad.vcf", bytes);
    QCOMPARE(plan.problem, problem);
    QCOMPARE(plan.problemLine, line);
    QVERIFY(plan.rows.isEmpty());
}

void TestVCardExchange::roundTripVCard()
{
    // The entries cover a semicolon in the address, a comma and a newline in the note, a name that
    // looks like a formula, a backslash, and an empty first phone.
    const QList<QStringList> entries{
        entry("דנה לוי", "03-1234567", "050-1111111", "הרצל 1; תל אביב", "dana@example.co.il",
              "שורה\nשנייה, עם פסיק"),
        entry("בלי טלפון ראשון", "", "02-222"), entry("=SUM(A1)", "+972", "", "", "", "\\ backslash"),
        entry(QString(200, u'א'), "1"), // longer than any typing limit: kept whole
    };
    TempStore source;
    for (const QStringList& e : entries)
        source.db().insert(schema::Table::PhoneBook, e);
    // The comparison is against the store's own listing, not the entries as inserted, so that both
    // sides are in the same order and form.
    const QList<QStringList> listed = recordsInListOrder(source.db(), schema::Table::PhoneBook);
    const QByteArray file = writeVCards(listed);

    TempStore empty;
    const ImportPlan plan = planVCardImport(empty.db(), "book.vcf", file);
    QVERIFY2(plan.ok(), qPrintable(plan.problem));
    QCOMPARE(plan.counts().added, entries.size());
    QCOMPARE(commitPlan(empty.db(), plan).added, entries.size());
    // Each card becomes an added record, and the new store lists exactly what the source store
    // listed.
    QCOMPARE(recordsOf(empty.db(), schema::Table::PhoneBook), listed);

    // Planned against the store the file came from, every card matches an existing entry, so every
    // row is skipped.
    const ImportPlan again = planVCardImport(source.db(), "book.vcf", file);
    QCOMPARE(again.counts().skipped, entries.size());
}

void TestVCardExchange::roundTripCsvAndContactHeadings()
{
    TempStore source;
    // The comma in the address needs CSV quoting, and the note starts with "=" as a formula would.
    const QList<QStringList> entries{entry("דנה", "1", "2", "כתובת, עיר", "d@d", "=הערה"),
                                     entry("אבי", "", "", "", "", "")};
    for (const QStringList& e : entries)
        source.db().insert(schema::Table::PhoneBook, e);
    const QList<QStringList> listed = recordsInListOrder(source.db(), schema::Table::PhoneBook);
    // The program's own header is written so that the import can map each column back by its
    // heading.
    const QByteArray own = writeCsv(exportHeader(schema::Table::PhoneBook), listed);
    TempStore empty;
    const ImportPlan plan = planCsvImport(empty.db(), schema::Table::PhoneBook, "b.csv", own);
    QVERIFY2(plan.ok(), qPrintable(plan.problem));
    commitPlan(empty.db(), plan);
    QCOMPARE(recordsOf(empty.db(), schema::Table::PhoneBook), listed);

    // A mail program's contact export: first and last names, three numbers, type columns.
    const QByteArray outlook = "First Name,Last Name,E-mail Address,Business Phone,Home Phone,Mobile Phone,"
                               "Phone 1 - Type,Business Street,Notes\r\n"
                               "Dan,Levi,dan@l.com,03-1,03-2,050-3,Mobile,Herzl 1,hello\r\n";
    const ImportPlan mail = planCsvImport(empty.db(), schema::Table::PhoneBook, "o.csv", outlook);
    QVERIFY2(mail.ok(), qPrintable(mail.problem));
    // Mobile Phone fills the first phone and Business Phone the second; Home Phone does not fit
    // and goes under morePhones in the note, and First Name and Last Name are joined with a space.
    QCOMPARE(mail.rows.front().values, entry("Dan Levi", "050-3", "03-1", "Herzl 1", "dan@l.com",
                                             "hello\n" + texts::morePhones + "\n03-2"));
    // Hebrew headings.
    const QByteArray hebrew = QString("שם פרטי;שם משפחה;טלפון נייד;דוא\"ל\r\nרות;כהן;052;r@c\r\n").toUtf8();
    const ImportPlan heb = planCsvImport(empty.db(), schema::Table::PhoneBook, "h.csv", hebrew);
    QVERIFY2(heb.ok(), qPrintable(heb.problem));
    // The semicolon separator is detected, and "שם פרטי" with "שם משפחה" are joined as first and
    // last names.
    QCOMPARE(heb.rows.front().values, entry("רות כהן", "052", "", "", "r@c"));
    // No name column at all.
    const ImportPlan none =
        planCsvImport(empty.db(), schema::Table::PhoneBook, "n.csv", "phone,email\r\n1,a\r\n");
    // Without any column that maps to the name, the whole file is refused and the problem names
    // the missing column.
    QCOMPARE(none.problem, texts::missingColumn.arg("שם"));
}

// A long file of cards tells how far its reading has come, up to its end, and a cancel
// stops the plan with nothing written.
void TestVCardExchange::longFileToldAndCancelled()
{
    QList<QStringList> entries;
    for (int i = 0; i < 5000; ++i)
        entries.append({QStringLiteral("דנה %1").arg(i), QString::number(i), {}, {}, {}, {}});
    const QByteArray bytes = writeVCards(entries);
    qint64 lastDone = 0, lastTotal = 0;
    int told = 0;
    bool wentBack = false;
    // Counts only Checking reports that have a known total, notes whether done ever went
    // backwards, and returns true so that planning goes on.
    const ImportProgress watch = [&](ImportStage stage, qint64 done, qint64 total) {
        if (stage == ImportStage::Checking && total > 0) {
            wentBack = wentBack || done < lastDone;
            lastDone = done;
            lastTotal = total;
            ++told;
        }
        return true;
    };
    TempStore ts;
    const ImportPlan plan = planVCardImport(ts.db(), "big.vcf", bytes, watch);
    QCOMPARE(plan.counts().added, 5000);
    // At least five reports show that progress is told in steps, not only once at the end.
    QVERIFY(told >= 5);
    QVERIFY(!wentBack);
    // The total is the file's size in bytes and the last report reaches it.
    QCOMPARE(lastTotal, qint64(bytes.size()));
    QCOMPARE(lastDone, lastTotal);

    const ImportProgress cancelHalfWay = [&](ImportStage, qint64 done, qint64 total) {
        // Allows reports without a total, then refuses once done reaches half the total; for
        // example, with a total of 1000, a report at 500 returns false.
        return total == 0 || done < total / 2;
    };
    // Cancelling throws ImportCancelled instead of returning a partial plan.
    QVERIFY_THROWS_EXCEPTION(ImportCancelled, planVCardImport(ts.db(), "big.vcf", bytes, cancelHalfWay));
    // Planning alone writes nothing, so even after the cancel the phone-book table is still empty.
    QVERIFY(ts.rows(schema::tableName(schema::Table::PhoneBook)).isEmpty());
}

// What the program writes is read by an independent vCard reader (the system's python3 with
// vobject) as the same entries, and read back by the program exactly: spaces the user typed
// around a name, number or address, CR and CRLF in a note, U+FEFF and U+FFFF, no empty
// number, a UID and a PRODID on every card.
void TestVCardExchange::exportReadByAnotherReader()
{
    // U+FEFF and U+FFFF, placed at the edges of values where a reader might drop them.
    const QString fe = QString(QChar(0xFEFF)), ff = QString(QChar(0xFFFF));
    const QList<QStringList> entries{
        entry(" דנה לוי ", " 03-1234567", "", "", "dana@example.co.il ", "שורה\r\nשנייה\rשלישית\nרביעית"),
        entry("רק שני", "", "050-2222222"),
        entry(fe + "אבי" + ff, "1" + ff, "", "הרצל 1\r\nחיפה", "", ff + fe),
    };
    const QByteArray file = writeVCards(entries);
    QTemporaryDir dir;
    const QString path = dir.filePath("book.vcf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    // The second entry's empty first phone must not be written as an empty TEL line.
    QVERIFY(!file.contains("TEL;TYPE=VOICE:\r\n"));

    // Reads the written file with vobject and prints, for each card, its FN, UID, PRODID and all
    // TEL, EMAIL and NOTE values as one JSON array, in file order.
    const char* script = R"(
import json, sys, vobject
out = []
for card in vobject.readComponents(open(sys.argv[1], encoding='utf-8').read()):
    c = card.contents
    out.append({'fn': card.fn.value, 'uid': card.uid.value, 'prodid': card.prodid.value,
                'tel': [t.value for t in c.get('tel', [])],
                'email': [e.value for e in c.get('email', [])],
                'note': [n.value for n in c.get('note', [])]})
print(json.dumps(out))
)";
    QProcess python;
    // A non-zero exit, for example when vobject cannot be imported, fails the test and shows
    // python's error output.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonArray cards = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    QCOMPARE(cards.size(), entries.size());
    QStringList uids;
    for (int i = 0; i < cards.size(); ++i) {
        const QJsonObject card = cards.at(i).toObject();
        const QStringList& e = entries.at(i);
        // The name is compared exactly, so the spaces around " דנה לוי " must survive the other
        // reader too. Name, Phone1, Phone2, Email and Note are column indices from
        // schema::phonebook.
        QCOMPARE(card.value("fn").toString(), e.at(Name));
        QVERIFY(!card.value("prodid").toString().isEmpty());
        uids.append(card.value("uid").toString());
        QStringList tels;
        for (const QJsonValue& t : card.value("tel").toArray())
            tels.append(t.toString());
        QStringList wanted{e.at(Phone1), e.at(Phone2)};
        // Empty phones are not written, so the other reader should see only the non-empty ones, in
        // order.
        wanted.removeAll(QString());
        QCOMPARE(tels, wanted);
        if (!e.at(Email).isEmpty())
            QCOMPARE(card.value("email").toArray().at(0).toString(), e.at(Email));
        if (!e.at(Note).isEmpty()) {
            // Another reader gets one line break for each (a vCard has no other kind).
            QString note = e.at(Note);
            note.replace("\r\n", "\n").replace(u'\r', u'\n');
            QCOMPARE(card.value("note").toArray().at(0).toString(), note);
        }
    }
    // Each card must carry a UID of its own.
    uids.removeDuplicates();
    QCOMPARE(uids.size(), entries.size());

    // The program's own reader, unlike the other one, must give back each CR, CRLF and LF as it
    // was typed, along with U+FEFF and U+FFFF.
    const VCardFile back = readVCards(file);
    QVERIFY2(back.ok(), qPrintable(back.problem));
    QList<QStringList> read;
    for (const PlannedRow& row : back.rows)
        read.append(row.values);
    QCOMPARE(read, entries);
}

void TestVCardExchange::uidStablePerEntry()
{
    // Between the two files only the numbers change. The UIDs must stay the same card by card, and
    // the two cards named "דנה" must still get different UIDs.
    const QByteArray first = writeVCards({entry("דנה", "1"), entry("דנה", "2"), entry("אבי")});
    const QByteArray again = writeVCards({entry("דנה", "1"), entry("דנה", "3"), entry("אבי", "5")});
    auto uidsOf = [](const QByteArray& file) {
        QStringList uids;
        for (const QByteArray& line : file.split('\n')) {
            // UID lines are never folded here, so each one is read from a single physical line,
            // with the trailing CR trimmed.
            if (line.startsWith("UID:"))
                uids.append(QString::fromUtf8(line.mid(4).trimmed()));
        }
        return uids;
    };
    const QStringList uids = uidsOf(first);
    QCOMPARE(uids.size(), 3);
    QCOMPARE(uidsOf(again), uids);
    QCOMPARE(QSet<QString>(uids.cbegin(), uids.cend()).size(), 3);
}

QTEST_GUILESS_MAIN(TestVCardExchange)
#include "test_vcard_exchange.moc"
