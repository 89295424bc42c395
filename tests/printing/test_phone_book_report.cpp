// The phone book as a printed report, read from a real store and written as a real PDF: its
// entries in the Hebrew alphabetical order, 29 to a page, in the directory report's frame;
// numbers and e-mail addresses in their left-to-right order; the address and note on a second
// line; long texts kept inside their column, made smaller or cut with an ellipsis.

#include "core/printing/ReportPlan.h"
#include "printing/DirectoryReport.h"
#include "printing/Printers.h"
#include "printing/StoreReports.h"
#include "store/Cursor.h"
#include "tests/printing/PdfGlyphs.h"
#include "tests/printing/PdfTools.h"
#include "tests/support/TempStore.h"

#include <QTemporaryDir>
#include <QtTest>

class TestPhoneBookReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void orderAndPages_data();
    void orderAndPages();
    void longTextIsCutAtColumnEdge();
    void leftToRightValuesKeepTheirOrder_data();
    void leftToRightValuesKeepTheirOrder();
    void addressAndNoteOnSecondLine();

private:
    QString write(const ReportTable& table, const QString& name)
    {
        const QString path = m_dir.filePath(name);
        const auto pdf = printers::openPdf(path, table.documentName);
        return printDirectoryReport(*pdf, table) ? path : QString();
    }
    QTemporaryDir m_dir;
};

void TestPhoneBookReport::orderAndPages_data()
{
    QTest::addColumn<QStringList>("names"); // in record order
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty book") << QStringList{} << QStringList{} << 1;
    QTest::newRow("Hebrew before Latin, finals beside their letters")
        << QStringList{QStringLiteral("תמר"),  QStringLiteral("Zoe"), QStringLiteral("אבי"),
                       QStringLiteral("כרמל"), QStringLiteral("ךא"),  QStringLiteral("bob")}
        << QStringList{QStringLiteral("אבי"), QStringLiteral("ךא"),  QStringLiteral("כרמל"),
                       QStringLiteral("תמר"), QStringLiteral("bob"), QStringLiteral("Zoe")}
        << 1;
    QStringList many, sorted;
    for (int i = 60; i >= 0; --i)
        many.append(QStringLiteral("לוי %1").arg(100 + i));
    for (int i = 0; i <= 60; ++i)
        sorted.append(QStringLiteral("לוי %1").arg(100 + i));
    QTest::newRow("61 entries: three pages") << many << sorted << 3;
}

void TestPhoneBookReport::orderAndPages()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, printed);
    QFETCH(int, pages);
    TempStore ts;
    {
        Cursor book(ts.db(), schema::Table::PhoneBook);
        for (int i = 0; i < names.size(); ++i)
            book.addNew({names.at(i), QStringLiteral("03-%1").arg(5550000 + i), QString(), QString(),
                         QStringLiteral("p%1@example.com").arg(i), QString()});
    }
    const ReportTable table = storereports::phoneBookTable(ts.db());
    const QString pdf = write(table, QStringLiteral("book.pdf"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdftools::pageCount(pdf), pages);
    QVERIFY(pdftools::run(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("ספר הטלפונים")));
    QString all;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdftools::text(pdf, page);
        QVERIFY(text.contains(QStringLiteral("ספר הטלפונים נכון לתאריך")));
        QVERIFY(text.contains(QStringLiteral("PAGE NUMBER : %1").arg(page)));
        QVERIFY(text.contains(QStringLiteral("דואר אלקטרוני")));
        all += text;
    }
    // The entries in the order printed, known by their first telephone numbers (one per
    // record), top to bottom and page after page.
    QStringList expected, seen;
    for (const QString& name : printed)
        expected.append(QStringLiteral("03-%1").arg(5550000 + names.indexOf(name)));
    static const QRegularExpression phone(QStringLiteral("03-555\\d{4}"));
    for (auto it = phone.globalMatch(all); it.hasNext();)
        seen.append(it.next().captured());
    QCOMPARE(seen, expected);
    // Each entry's telephone and e-mail stand in its row: the e-mail of the first printed.
    if (!printed.isEmpty()) {
        const int record = int(names.indexOf(printed.first()));
        QVERIFY(all.contains(QStringLiteral("p%1@example.com").arg(record)));
    }
}

void TestPhoneBookReport::longTextIsCutAtColumnEdge()
{
    TempStore ts;
    {
        Cursor book(ts.db(), schema::Table::PhoneBook);
        // The second telephone is empty, so any ink in its cell came from a neighbour.
        book.addNew({QStringLiteral("אבי"), QStringLiteral("03-5550000"), QString(), QString(),
                     QStringLiteral("a.very.long.address.that.runs.on.and.on.and.on@example.com"),
                     QString()});
        book.addNew({QStringLiteral("בני") + QString(60, QChar(0x05DE)), QStringLiteral("03-5550001"),
                     QString(), QString(), QString(), QString()});
    }
    const ReportTable table = storereports::phoneBookTable(ts.db());
    const QString pdf = write(table, QStringLiteral("long.pdf"));
    const int dpi = 100;
    const QImage page = pdftools::render(pdf, 1, dpi);
    QVERIFY(!page.isNull());
    const auto px = [dpi](double twipsValue) { return int(twipsValue * dpi / 1440.0); };
    // Columns from the right: name 3000, telephone 1 1900, telephone 2 1900, e-mail 3050.
    const double left = report::margin, width = page.width() * 1440.0 / dpi - 2 * report::margin;
    const double total = 3000 + 1900 + 1900 + 3050;
    const double phone2Left = left + width * 3050 / total, phone2Right = phone2Left + width * 1900 / total;
    const double phone1Right = phone2Right + width * 1900 / total;
    const auto blank = [&](double x0, double x1, int row) {
        const int top = px(report::tableY + report::rowTwips * row) + 3;
        const int bottom = px(report::tableY + report::rowTwips * (row + 1)) - 3;
        for (int y = top; y < bottom; ++y)
            for (int x = px(x0) + 3; x < px(x1) - 3; ++x)
                if (qGray(page.pixel(x, y)) < 160)
                    return false;
        return true;
    };
    QVERIFY(blank(phone2Left, phone2Right, 1)); // the long e-mail stops at its edge
    QVERIFY(blank(phone2Left, phone2Right, 2));
    // The long name stops at its edge: telephone 1 of row 2 holds its number only, which is
    // centred, so the cell's right eighth stays blank.
    QVERIFY(blank(phone1Right - (phone1Right - phone2Right) / 8, phone1Right, 2));
    QVERIFY(!blank(phone2Right, phone1Right, 2)); // and the number is there
}

void TestPhoneBookReport::leftToRightValuesKeepTheirOrder_data()
{
    QTest::addColumn<QString>("phone1");
    QTest::addColumn<QString>("phone2");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("anchor"); // digits found in the file's text to find the line
    QTest::newRow("international and area code")
        << QStringLiteral("+972-52-1112222") << QStringLiteral("(03) 555-0031")
        << QStringLiteral("moshe.cohen@example.co.il") << QStringLiteral("1112222");
    QTest::newRow("star code and extension") << QStringLiteral("*4580") << QStringLiteral("03-5550031 #12")
                                             << QStringLiteral("a_b-c@d.org") << QStringLiteral("4580");
}

void TestPhoneBookReport::leftToRightValuesKeepTheirOrder()
{
    QFETCH(QString, phone1);
    QFETCH(QString, phone2);
    QFETCH(QString, email);
    QFETCH(QString, anchor);
    TempStore ts;
    {
        Cursor book(ts.db(), schema::Table::PhoneBook);
        book.addNew({QStringLiteral("משה כהן"), phone1, phone2, QString(), email, QString()});
    }
    const QString pdf = write(storereports::phoneBookTable(ts.db()), QStringLiteral("ltr.pdf"));
    const QList<pdfglyphs::Glyph> glyphs = pdfglyphs::glyphs(pdf, 1);
    const double line = pdfglyphs::lineOf(glyphs, anchor);
    QVERIFY(line > 0);
    // Read from left to right as the eye does: each value as it is written.
    const QString row = pdfglyphs::leftToRight(glyphs, line - 4, line + 4);
    for (const QString& value : {phone1, phone2, email})
        QVERIFY2(row.contains(QString(value).remove(QLatin1Char(' '))), qPrintable(row));
}

void TestPhoneBookReport::addressAndNoteOnSecondLine()
{
    TempStore ts;
    {
        Cursor book(ts.db(), schema::Table::PhoneBook);
        book.addNew({QStringLiteral("אבי"), QStringLiteral("03-5550000"), QString(),
                     QStringLiteral("הרצל 5, תל אביב"), QString(), QStringLiteral("לא לפני 9:15\nרק בבוקר")});
        book.addNew({QStringLiteral("בני"), QStringLiteral("03-5550001"), QString(), QString(), QString(),
                     QString()});
    }
    const QString pdf = write(storereports::phoneBookTable(ts.db()), QStringLiteral("details.pdf"));
    const QString text = pdftools::text(pdf, 1);
    QVERIFY(text.contains(QStringLiteral("כתובת")));
    QVERIFY(text.contains(QStringLiteral("הערה")));
    QVERIFY(text.contains(QStringLiteral("רק בבוקר")));
    const QList<pdfglyphs::Glyph> glyphs = pdfglyphs::glyphs(pdf, 1);
    const double first = pdfglyphs::lineOf(glyphs, QStringLiteral("5550000"));
    const double second = pdfglyphs::lineOf(glyphs, QStringLiteral("5550001"));
    QVERIFY(first > 0 && second > 0);
    const double row = report::rowTwips / 20.0; // points
    // The next entry stands two rows below: its first line, then the detail line.
    QVERIFY2(std::abs(second - first - 2 * row) < 2,
             qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
    const QString details = pdfglyphs::leftToRight(glyphs, first + row - 4, first + row + 4);
    QVERIFY2(details.contains(QStringLiteral("9:15")), qPrintable(details));
    QVERIFY(details.contains(QLatin1Char('5')));
    QVERIFY(!details.contains(QStringLiteral("5550000")));
}

QTEST_MAIN(TestPhoneBookReport)
#include "test_phone_book_report.moc"
