// Contacts lists from other programs into the phone book: the files in contacts/ carry the
// columns that mail programs (web, desktop in Windows-1255, mail client) and hand-made Hebrew
// sheets write, with Hebrew contacts. Each row must land in the book's fields; the mapping is
// shown as the command line prints it; a stray byte in a UTF-8 file spoils only its row.

#include "core/exchange/ContactHeadings.h"
#include "core/exchange/Csv.h"
#include "core/exchange/ImportPlan.h"
#include "tests/support/TempStore.h"

#include <QFile>
#include <QtTest>

using namespace exchange;

namespace
{

// QFINDTESTDATA looks for the file beside the test sources. A missing fixture aborts the whole run
// with qFatal rather than failing a single row.
QByteArray fixture(const QString& name)
{
    QFile f(QFINDTESTDATA(QStringLiteral("contacts/") + name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Uses no store: the CSV is parsed, guessMapping picks the columns from the header alone, and only
// each mapped row's values are kept. An unreadable file aborts the run.
QList<QStringList> entriesOf(const QByteArray& bytes)
{
    const CsvTable csv = readCsv(bytes);
    if (!csv.ok())
        qFatal("unreadable: %s", qPrintable(csv.problem));
    QList<QStringList> entries;
    for (const PlannedRow& row :
         mapCsvRows(schema::Table::PhoneBook, csv, guessMapping(schema::Table::PhoneBook, csv.header)))
        entries.append(row.values);
    return entries;
}

} // namespace

class TestContactImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsLandInTheirFields_data();
    void rowsLandInTheirFields();
    void headingsUnderstood_data();
    void headingsUnderstood();
    void mappingShownAsUsed();
    void ownExportMapsByColumn();
    void strayByteSpoilsOnlyItsRow_data();
    void strayByteSpoilsOnlyItsRow();
};

// Each row names a fixture, the position of one mapped row in it, and the six book fields that row
// must fill.
void TestContactImport::rowsLandInTheirFields_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("entry"); // name, phone 1, phone 2, address, e-mail, note
    QTest::newRow("web mail: numbers by their labels, written-out address")
        << "mail-web.csv" << 0 << QStringList{"דני גור",
                                              "054-3333333",
                                              "03-5551234",
                                              "הרצל 5\nתל אביב 6100000\nישראל",
                                              "dani@example.co.il",
                                              "לקוח ותיק"};
    // A second e-mail does not take a field; it goes to the note under a heading line, one address
    // per line.
    QTest::newRow("web mail: a mobile only, a second e-mail to the note")
        << "mail-web.csv" << 1
        << QStringList{"רחל לוי", "052-1111111",        "",
                       "",        "rachel@example.com", "כתובות דואר נוספות:\nr.levi@example.org"};
    // Numbers beyond the two phone fields go to the note in the same way, under their own heading.
    QTest::newRow("web mail: two numbers in one cell, a fax last")
        << "mail-web.csv" << 2
        << QStringList{
               "משה כהן", "050-7777777", "02-6222222", "", "", "טלפונים נוספים:\n02-6333333\n02-6444444"};
    // The file is read as Windows-1255. The mobile ranks 0 and the business number 1, so they fill
    // the phones; the assistant (rank 2) and the fax (rank 3) go to the note.
    QTest::newRow("desktop mail, Windows-1255: mobile first, assistant and fax to the note")
        << "mail-desktop-1255.csv" << 0
        << QStringList{"יוסי מזרחי",
                       "052-2222222",
                       "03-9000000",
                       "דרך השלום 10, תל אביב",
                       "yossi@example.co.il",
                       "טלפונים נוספים:\n03-9000001\n03-9000002\nכתובות נוספות:\nהגפן 3, חיפה"};
    QTest::newRow("desktop mail: only a mobile")
        << "mail-desktop-1255.csv" << 1 << QStringList{"שרה אברהם", "054-1234567", "", "", "", ""};
    QTest::newRow("mail client: display name, home address in parts")
        << "mail-client.csv" << 0
        << QStringList{"אבי ביטון",       "03-1111111",
                       "09-2222222",      "הנרקיס 4, רעננה, 43000, ישראל",
                       "avi@example.net", "חבר\nכתובות דואר נוספות:\navi2@example.net"};
    QTest::newRow("Hebrew sheet: פלאפון, כתובת מייל, כתובת and עיר")
        << "hand-made.csv" << 0
        << QStringList{"נועה כהן", "050-1234567", "", "הדקל 7, אשדוד", "noa@example.co.il", ""};
    // Phone 1 takes the first filled number, so the home number moves up when the mobile is empty,
    // and phone 2 stays empty.
    QTest::newRow("Hebrew sheet: the home number when the mobile is empty")
        << "hand-made.csv" << 1 << QStringList{"איתי פרץ", "08-8555555", "", "", "itai@example.co.il", "שכן"};
    QTest::newRow("Hebrew sheet: מייל, a line number without a mobile")
        << "hand-made-2.csv" << 0 << QStringList{"דנה לוי", "03-6000000", "", "", "dana@example.com", ""};
    QTest::newRow("Hebrew sheet: נייד before טלפון, דואר אלקטרוני")
        << "hand-made-2.csv" << 1
        << QStringList{"עומר שלום", "058-9999999", "03-6000001", "", "omer@example.com", ""};
}

void TestContactImport::rowsLandInTheirFields()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(QStringList, entry);
    const QList<QStringList> entries = entriesOf(fixture(file));
    QVERIFY(row < entries.size());
    QCOMPARE(entries.at(row), entry);
}

// role is what a heading is taken for, and rank orders the headings of one role: a lower rank is
// tried first when a field is filled.
void TestContactImport::headingsUnderstood_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("rank");
    const auto number = int(ContactRole::Number), none = int(ContactRole::None),
               email = int(ContactRole::Email);
    // These headings contain words such as "Name" or "Phone" but map to None, so their columns are
    // ignored.
    QTest::newRow("phonetic name") << "Phonetic First Name" << none << 0;
    QTest::newRow("phonetic middle") << "Phonetic Middle Name" << none << 0;
    QTest::newRow("number's label") << "Phone 1 - Label" << none << 0;
    QTest::newRow("e-mail's display name") << "E-mail Display Name" << none << 0;
    QTest::newRow("company") << "Company" << none << 0;
    QTest::newRow("mobile") << "Mobile Phone" << number << 0;
    QTest::newRow("פלאפון") << "פלאפון" << number << 0;
    QTest::newRow("סלולרי") << "סלולרי" << number << 0;
    QTest::newRow("נייד") << "נייד" << number << 0;
    // A Hebrew heading not in any list still counts as a mobile number when it contains נייד.
    QTest::newRow("unknown Hebrew mobile") << "נייד של אשתו" << number << 0;
    QTest::newRow("business") << "Business Phone" << number << 1;
    QTest::newRow("assistant") << "Assistant's Phone" << number << 2;
    QTest::newRow("fax") << "Business Fax" << number << 3;
    QTest::newRow("מייל") << "מייל" << email << 0;
    QTest::newRow("כתובת מייל") << "כתובת מייל" << email << 0;
    QTest::newRow("דוא״ל") << "דוא״ל" << email << 0;
    QTest::newRow("second e-mail") << "E-mail 2 Address" << email << 1;
    QTest::newRow("street of the home") << "Home Street" << int(ContactRole::AddressPart) << 0;
    QTest::newRow("written-out address") << "Address 1 - Formatted" << int(ContactRole::Address) << 0;
    // Name parts are joined in rank order, as in "First Name + Middle Name + Last Name".
    QTest::newRow("last name") << "שם משפחה" << int(ContactRole::NamePart) << 2;
}

void TestContactImport::headingsUnderstood()
{
    QFETCH(QString, heading);
    QFETCH(int, role);
    QFETCH(int, rank);
    const ContactHeading meaning = contactHeading(heading);
    QCOMPARE(int(meaning.role), role);
    // rank is compared only for headings that have a role.
    if (role != int(ContactRole::None))
        QCOMPARE(meaning.rank, rank);
}

// planCsvImport needs a store, here a temporary one; the encoding is found from the bytes.
void TestContactImport::mappingShownAsUsed()
{
    TempStore ts;
    const ImportPlan plan =
        planCsvImport(ts.db(), schema::Table::PhoneBook, "x.csv", fixture("mail-desktop-1255.csv"));
    QVERIFY2(plan.ok(), qPrintable(plan.problem));
    QCOMPARE(plan.encoding, QStringLiteral("Windows-1255"));
    const QStringList lines = mappingLines(plan);
    // One line for each of the six book fields. The address line at index 3 is not checked.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(0), QStringLiteral("שם: First Name + Middle Name + Last Name"));
    QVERIFY2(
        lines.at(1).startsWith(QStringLiteral("טלפון 1: הראשון שמולא מבין: Mobile Phone, Business Phone")),
        qPrintable(lines.at(1)));
    QVERIFY2(lines.at(1).endsWith(QStringLiteral("Business Fax, Home Fax, Other Fax, Pager")),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("טלפון 2: הבא שמולא מבין: Mobile Phone")),
             qPrintable(lines.at(2)));
    QVERIFY2(lines.at(4).startsWith(QStringLiteral("דואר אלקטרוני: הראשון שמולא מבין: E-mail Address, "
                                                   "E-mail 2 Address, E-mail 3 Address")),
             qPrintable(lines.at(4)));
    QCOMPARE(lines.at(5), QStringLiteral("הערות: Notes"));
}

// The program's own export headings map column by column, so an empty phone 1 stays empty and "2"
// stays in phone 2. This differs from the first-filled rule used for other files.
void TestContactImport::ownExportMapsByColumn()
{
    // The program's own headings: each number keeps its place, even beside an empty one.
    const QByteArray bytes = writeCsv(exportHeader(schema::Table::PhoneBook), {{"גיל", "", "2", "", "", ""}});
    QCOMPARE(entriesOf(bytes), (QList<QStringList>{{"גיל", "", "2", "", "", ""}}));
}

// Each row names a UTF-8 fixture, the text after which the stray byte goes, the row that byte
// falls in, and the name the first row must still read.
void TestContactImport::strayByteSpoilsOnlyItsRow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("after"); // the stray byte goes right after this text
    QTest::addColumn<int>("badRow");
    QTest::addColumn<QString>("goodName");
    QTest::newRow("English headings") << "mail-web.csv"
                                      << "רחל" << 1 << "דני גור";
    QTest::newRow("Hebrew headings") << "hand-made.csv"
                                     << "איתי" << 1 << "נועה כהן";
}

void TestContactImport::strayByteSpoilsOnlyItsRow()
{
    QFETCH(QString, file);
    QFETCH(QString, after);
    QFETCH(int, badRow);
    QFETCH(QString, goodName);
    QByteArray bytes = fixture(file);
    const qsizetype at = bytes.indexOf(after.toUtf8());
    // at > 0 also checks that the text was found at all.
    QVERIFY(at > 0);
    // Inserted right after the text's UTF-8 bytes, so the byte falls inside that row's name.
    bytes.insert(at + after.toUtf8().size(), '\xE9'); // a Windows-1255 letter amid UTF-8
    TempStore ts;
    const ImportPlan plan = planCsvImport(ts.db(), schema::Table::PhoneBook, file, bytes);
    QVERIFY2(plan.ok(), qPrintable(plan.problem));
    // The file is still reported as UTF-8, and the report carries the figure 1.
    QVERIFY2(plan.encoding.startsWith(QStringLiteral("UTF-8")) && plan.encoding.contains(u'1'),
             qPrintable(plan.encoding));
    // The first row still decodes its Hebrew name correctly, so the stray byte does not turn the
    // whole file into a single-byte encoding.
    QCOMPARE(plan.rows.at(0).values.at(0), goodName);
    for (int r = 0; r < plan.rows.size(); ++r) {
        // Only the row holding the byte is an error; every other row is still added.
        QCOMPARE(plan.rows.at(r).verdict, r == badRow ? Verdict::Error : Verdict::Add);
        if (r == badRow)
            QCOMPARE(plan.rows.at(r).reason, texts::replacedInRow);
    }
    // Committing adds every row except the spoiled one.
    QCOMPARE(commitPlan(ts.db(), plan).added, int(plan.rows.size()) - 1);
}

QTEST_GUILESS_MAIN(TestContactImport)
#include "test_contact_import.moc"
