// The directory as an Excel workbook, read back the way a spreadsheet program reads it: the
// sheet's XML inside the zip (right to left, bold header, every cell a string and read right
// to left, widths); a list longer than a sheet; texts XML cannot carry. And workbooks a
// spreadsheet program saved (workbooks/*.xlsx, made by LibreOffice from the .fods beside
// them with "soffice --headless --convert-to xlsx"): text, number and rich-text cells, a
// chosen sheet, and the workbooks that are refused.

#include "core/exchange/Export.h"
#include "core/exchange/FileExchange.h"
#include "core/exchange/ImportPlan.h"
#include "core/exchange/Xlsx.h"
#include "tests/support/TempStore.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace exchange;

namespace
{

// Extracts one member of a zip by running the system's unzip with -p, which writes the member to
// standard output. It returns an empty array on a timeout or a non-zero exit, which callers check
// as a missing part.
QByteArray member(const QString& zip, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, name});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

QByteArray workbook(const QString& name)
{
    // QFINDTESTDATA finds the workbooks folder next to the test; if a fixture is missing, qFatal
    // stops the whole run instead of letting cases fail one by one.
    QFile f(QFINDTESTDATA(QStringLiteral("workbooks/") + name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable path gives an empty array, which readXlsx then reports as a problem.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every XML part of the workbook parsed by another program's XML parser (python's).
QString otherParserProblem(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile, xml.dom.minidom\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "for n in z.namelist():\n"
                                 "    if n.endswith('.xml') or n.endswith('.rels'):\n"
                                 "        xml.dom.minidom.parseString(z.read(n))\n"),
                  path});
    if (!python.waitForFinished(60000))
        return QStringLiteral("python did not finish");
    // An empty string means every .xml and .rels part parsed; otherwise the text is python's error
    // output, or a note that it timed out.
    return python.exitCode() == 0 ? QString() : QString::fromUtf8(python.readAllStandardError());
}

} // namespace

class TestXlsxExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workbookIsRightToLeftWithStringsOnly();
    void unwritableTargetLeavesNothing();
    void readsWhatSpreadsheetsSave_data();
    void readsWhatSpreadsheetsSave();
    void workbooksRefusedWithReason_data();
    void workbooksRefusedWithReason();
    void importedThroughTheFile();
    void textsXmlCannotCarryReadBack();
    void longListGoesOnInNextSheet();
    void sheetLargerThanOnePieceRead();
};

void TestXlsxExchange::workbookIsRightToLeftWithStringsOnly()
{
    TempStore ts;
    // The records include a leading zero ("0101"), a formula-like text, a "+" value, an empty
    // department, and a long department name that sets the third column's width.
    const QList<QStringList> records{{"0101", "דנה לוי", "מכירות"},
                                     {"2", "=SUM(A1:A2)", "הנהלה וכספים של החברה הגדולה"},
                                     {"30", "+972", ""}};
    for (const QStringList& r : records)
        ts.db().insert(schema::Table::Extensions, r);
    const QString path = ts.folder() + "/list.xlsx";
    const QList<QStringList> rows = recordsInListOrder(ts.db(), schema::Table::Extensions);
    // An empty message means the export succeeded.
    QCOMPARE(exportXlsxFile(path, "שלוחות", exportHeader(schema::Table::Extensions), rows), QString());

    const QString sheet = QString::fromUtf8(member(path, "xl/worksheets/sheet1.xml"));
    QVERIFY2(!sheet.isEmpty(), "no sheet in the workbook");
    QVERIFY(sheet.contains("rightToLeft=\"1\""));
    QVERIFY2(!sheet.contains("<f>"), "a cell was written as a formula");
    // Any <v> element or t="n" attribute would mean a cell was stored as a number rather than an
    // inline string.
    QVERIFY2(!sheet.contains("t=\"n\"") && !sheet.contains("<v>"), "a cell was written as a number");
    // Every text is there as a string, in list order, the number keeping its zero.
    QStringList texts;
    // Captures the reference and the text of each inline-string cell, in document order.
    const QRegularExpression cell(
        QStringLiteral("<c r=\"([A-Z]+\\d+)\"[^>]*t=\"inlineStr\"[^>]*><is><t[^>]*>([^<]*)</t>"));
    for (auto m = cell.globalMatch(sheet); m.hasNext();)
        texts.append(m.next().captured(2).replace("&amp;", "&"));
    QStringList expected = exportHeader(schema::Table::Extensions);
    for (const QStringList& r : rows) {
        for (const QString& v : r) {
            if (!v.isEmpty())
                expected.append(v);
        }
    }
    // Three headings plus 3, 3 and 2 non-empty values, since the empty department writes no cell:
    // 3 + 8 = 11.
    QCOMPARE(expected.size(), 11);
    QCOMPARE(texts, expected);
    QVERIFY(texts.contains("0101"));
    // The header row's cells use a bold style.
    const QString styles = QString::fromUtf8(member(path, "xl/styles.xml"));
    QVERIFY(styles.contains("<b/>"));
    // The s attribute is an index into the cellXfs list in styles.xml; header cell A1 and data
    // cell A2 must use different indices.
    const QRegularExpression headerStyle(QStringLiteral("<c r=\"A1\" s=\"(\\d+)\""));
    const auto h = headerStyle.match(sheet);
    QVERIFY(h.hasMatch());
    const QRegularExpression dataStyle(QStringLiteral("<c r=\"A2\" s=\"(\\d+)\""));
    QVERIFY(dataStyle.match(sheet).captured(1) != h.captured(1));
    // Header and data cells read right to left: a number stands at the right of its cell,
    // not against the Hebrew of the next one.
    const QString cellStyles =
        styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    // Collects each xf element of cellXfs in order, so that the position in xfs equals the style
    // index used by a cell.
    QStringList xfs;
    const QRegularExpression xf(QStringLiteral("<xf [^>]*?(/>|>.*?</xf>)"),
                                QRegularExpression::DotMatchesEverythingOption);
    for (auto m = xf.globalMatch(cellStyles); m.hasNext();)
        xfs.append(m.next().captured(0));
    // Both the header style and the data style must set readingOrder="2", which is right to left.
    for (const QString& used : {h.captured(1), dataStyle.match(sheet).captured(1)})
        QVERIFY2(xfs.value(used.toInt()).contains("readingOrder=\"2\""), qPrintable(xfs.value(used.toInt())));
    // Columns at least as wide as their longest text.
    const QRegularExpression col(QStringLiteral("<col min=\"3\" max=\"3\" width=\"([0-9.]+)\""));
    // The longest text in column C, "הנהלה וכספים של החברה הגדולה", is 28 characters, so its width
    // must be at least 28.
    const auto c = col.match(sheet);
    QVERIFY2(c.hasMatch(), qPrintable(sheet.left(600)));
    QVERIFY(c.captured(1).toDouble() >= 28.0);
}

void TestXlsxExchange::unwritableTargetLeavesNothing()
{
    TempStore ts;
    // The parent folder does not exist, so the file cannot be created.
    const QString path = ts.folder() + "/no-such-folder/list.xlsx";
    const QString message =
        exportXlsxFile(path, "x", exportHeader(schema::Table::OutsideLines), {{"1", "a", "b"}});
    // The message names the path first, then the cannotWrite text.
    QVERIFY(message.startsWith(path));
    QVERIFY(message.contains(texts::cannotWrite));
    // A failed export leaves no partial file behind.
    QVERIFY(!QFile::exists(path));
}

void TestXlsxExchange::readsWhatSpreadsheetsSave_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("first sheet: numbers as typed, rich text, zero-padded format, empty row")
        << "directory.xlsx" << QString() << QStringList{"מספר", "שם", "מחלקה"}
        << QList<QStringList>{{"101", "דני גור", "מכירות"},
                              {"102", "רות כהן", "הנהלה"},
                              {"0007", "מחסן", "לוגיסטיקה"},
                              {"0103", "Front desk", "קבלה"}}
        << QList<int>{2, 3, 5, 6};
    QTest::newRow("a chosen sheet") << "directory.xlsx"
                                    << "קווים" << QStringList{"קו מס", "שם", "מחלקה"}
                                    << QList<QStringList>{{"31", "קו ראשי", "כללי"}} << QList<int>{2};
    // The second row ends after its fourth cell: trailing empty cells are not padded to the
    // header's six. The number cell comes back as "35551234" and the fraction as "2.5".
    QTest::newRow("contacts: a number cell, a fraction, empty cells")
        << "phonebook.xlsx" << QString()
        << QStringList{"שם פרטי", "שם משפחה", "נייד", "טלפון", "מייל", "הערות"}
        << QList<QStringList>{{"נועה", "כהן", "050-1234567", "35551234", "noa@example.co.il", "לקוחה"},
                              {"איתי", "פרץ", "", "2.5"}}
        << QList<int>{2, 3};
}

void TestXlsxExchange::readsWhatSpreadsheetsSave()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QStringList, header);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<int>, lines);
    const QByteArray bytes = workbook(file);
    const CsvTable table = readXlsx(bytes, sheet);
    QVERIFY2(table.ok(), qPrintable(table.problem));
    QCOMPARE(table.header, header);
    QCOMPARE(table.rows, rows);
    QCOMPARE(table.lines, lines);
    // directory.xlsx has two sheets, which the other cases read by name.
    QCOMPARE(workbookSheets(bytes).size(), file == "directory.xlsx" ? 2 : 1);
}

void TestXlsxExchange::workbooksRefusedWithReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("problem");
    QTest::newRow("macro-enabled, saved under .xlsx")
        << workbook("macros.xlsx") << QString() << texts::macroWorkbook;
    // A workbook saved with a password is a compound document (as the old binary format is),
    // not a ZIP file: its first sector's signature is what tells it.
    QTest::newRow("encrypted (a compound document)")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0') << QString()
        << texts::encryptedWorkbook;
    QTest::newRow("a CSV file named .xlsx")
        << QByteArray("a,b\r\n1,2\r\n") << QString() << texts::notWorkbook;
    QTest::newRow("a sheet it does not have")
        << workbook("directory.xlsx") << "אין כזה" << texts::noSuchSheet.arg("אין כזה");
    QByteArray cut = workbook("directory.xlsx");
    // Half a zip has lost its central directory, and that is refused as notWorkbook.
    cut.truncate(cut.size() / 2);
    QTest::newRow("cut short") << cut << QString() << texts::notWorkbook;
}

void TestXlsxExchange::workbooksRefusedWithReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sheet);
    QFETCH(QString, problem);
    const CsvTable table = readXlsx(bytes, sheet);
    QCOMPARE(table.problem, problem);
    QVERIFY(table.rows.isEmpty());
}

void TestXlsxExchange::importedThroughTheFile()
{
    TempStore ts;
    const QString path = QFINDTESTDATA("workbooks/directory.xlsx");
    const ImportPlan plan = planImportFile(ts.db(), schema::Table::Extensions, path);
    QVERIFY2(plan.ok(), qPrintable(problemText(plan)));
    // Without a chosen sheet, planning from the file reports which sheet it read.
    QCOMPARE(plan.sheet, QStringLiteral("שלוחות"));
    QCOMPARE(plan.counts().added, 4);
    QCOMPARE(commitPlan(ts.db(), plan).added, 4);
    QCOMPARE(recordsOf(ts.db(), schema::Table::Extensions).first(),
             (QStringList{"101", "דני גור", "מכירות"}));
    // The progress callback is null, the next argument is left default, and the sheet is chosen by
    // name, so the other sheet is read for the outside-lines table.
    const ImportPlan lines =
        planImportFile(ts.db(), schema::Table::OutsideLines, path, nullptr, {}, QStringLiteral("קווים"));
    QVERIFY2(lines.ok(), qPrintable(problemText(lines)));
    QCOMPARE(lines.rows.size(), 1);
    QCOMPARE(lines.rows.front().values, (QStringList{"31", "קו ראשי", "כללי"}));
}

void TestXlsxExchange::textsXmlCannotCarryReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.xlsx");
    const QString ff(QChar(0xFFFF)), fe(QChar(0xFEFF));
    // XML 1.0 cannot hold U+FFFF or the controls \x01 and \x1F, CR must not be normalised away,
    // and the literal "_x0041_" must not be taken as the spreadsheet _xHHHH_ escape; each must
    // come back exactly.
    const QList<QStringList> rows{{"0101", "א" + ff + "ב", fe + "ג"},
                                  {"2", QStringLiteral("x\x01y\x1Fz"), "_x0041_ stays"},
                                  {"3", "שורה\r\nשנייה", "\t tab "}};
    QCOMPARE(exportXlsxFile(path, "שלוחות", exportHeader(schema::Table::Extensions), rows), QString());
    // Another program's XML parser must accept every part, so no raw illegal character reached the
    // XML.
    QCOMPARE(otherParserProblem(path), QString());
    const CsvTable back = readXlsx(readFile(path));
    QVERIFY2(back.ok(), qPrintable(back.problem));
    QCOMPARE(back.header, exportHeader(schema::Table::Extensions));
    QCOMPARE(back.rows, rows);
}

void TestXlsxExchange::longListGoesOnInNextSheet()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.xlsx");
    QList<QStringList> rows;
    for (int i = 1; i <= 7; ++i)
        rows.append({QString::number(i), QStringLiteral("שם %1").arg(i), "מחלקה"});
    // Four rows a sheet: the header and three records.
    QCOMPARE(exportXlsxFile(path, "שלוחות", exportHeader(schema::Table::Extensions), rows, 4), QString());
    const QByteArray bytes = readFile(path);
    // With four rows a sheet, seven records take three sheets of 3, 3 and 1, each later sheet
    // named after the first with " (2)" and " (3)".
    QCOMPARE(workbookSheets(bytes), (QStringList{"שלוחות", "שלוחות (2)", "שלוחות (3)"}));
    QList<QStringList> back;
    for (const QString& sheet : workbookSheets(bytes)) {
        const CsvTable table = readXlsx(bytes, sheet);
        QVERIFY2(table.ok(), qPrintable(table.problem));
        QCOMPARE(table.header, exportHeader(schema::Table::Extensions));
        // Each sheet repeats the header and carries at most three records, and reading them in
        // order gives the whole list back.
        QVERIFY(table.rows.size() <= 3);
        back += table.rows;
    }
    QCOMPARE(back, rows);
    QCOMPARE(otherParserProblem(path), QString());
}

// A sheet whose XML is several times the piece the reader takes at once: rows cut between
// pieces are read whole, and progress reaches the end.
void TestXlsxExchange::sheetLargerThanOnePieceRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xlsx");
    QList<QStringList> rows;
    for (int i = 0; i < 20000; ++i)
        rows.append({QString::number(100000 + i), QStringLiteral("שם ארוך למדי %1").arg(i), "מחלקת המכירות"});
    QCOMPARE(exportXlsxFile(path, "שלוחות", exportHeader(schema::Table::Extensions), rows), QString());
    // Twenty thousand rows make a sheet part over 3 MiB, several times the piece the reader takes
    // at once.
    QVERIFY(member(path, "xl/worksheets/sheet1.xml").size() > 3 * (1 << 20));
    // Starting the total at -1 makes the final comparison fail if progress is never reported.
    qint64 lastDone = 0, lastTotal = -1;
    // An empty sheet name reads the first sheet; the callback keeps only the latest report and
    // returns true so reading goes on.
    const CsvTable back = readXlsx(readFile(path), {}, [&](ImportStage, qint64 done, qint64 total) {
        lastDone = done;
        lastTotal = total;
        return true;
    });
    QVERIFY2(back.ok(), qPrintable(back.problem));
    QCOMPARE(back.rows.size(), rows.size());
    QCOMPARE(back.rows.first(), rows.first());
    QCOMPARE(back.rows.last(), rows.last());
    QCOMPARE(back.rows, rows);
    // The last report must reach the total.
    QCOMPARE(lastDone, lastTotal);
}

QTEST_GUILESS_MAIN(TestXlsxExchange)
#include "test_xlsx_exchange.moc"
