// The directory as an Excel workbook, read back the way a spreadsheet program reads it: the
// sheet's XML inside the zip (right to left, bold header, every cell a string and read right
// to left, widths).

#include "core/exchange/Export.h"
#include "core/exchange/ImportPlan.h"
#include "tests/support/TempStore.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace exchange;

namespace
{

QByteArray member(const QString& zip, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, name});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

} // namespace

class TestXlsxExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workbookIsRightToLeftWithStringsOnly();
    void unwritableTargetLeavesNothing();
};

void TestXlsxExchange::workbookIsRightToLeftWithStringsOnly()
{
    TempStore ts;
    const QList<QStringList> records{{"0101", "דנה לוי", "מכירות"},
                                     {"2", "=SUM(A1:A2)", "הנהלה וכספים של החברה הגדולה"},
                                     {"30", "+972", ""}};
    for (const QStringList& r : records)
        ts.db().insert(schema::Table::Extensions, r);
    const QString path = ts.folder() + "/list.xlsx";
    const QList<QStringList> rows = recordsInListOrder(ts.db(), schema::Table::Extensions);
    QCOMPARE(exportXlsxFile(path, "שלוחות", exportHeader(schema::Table::Extensions), rows), QString());

    const QString sheet = QString::fromUtf8(member(path, "xl/worksheets/sheet1.xml"));
    QVERIFY2(!sheet.isEmpty(), "no sheet in the workbook");
    QVERIFY(sheet.contains("rightToLeft=\"1\""));
    QVERIFY2(!sheet.contains("<f>"), "a cell was written as a formula");
    QVERIFY2(!sheet.contains("t=\"n\"") && !sheet.contains("<v>"), "a cell was written as a number");
    // Every text is there as a string, in list order, the number keeping its zero.
    QStringList texts;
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
    QCOMPARE(expected.size(), 11);
    QCOMPARE(texts, expected);
    QVERIFY(texts.contains("0101"));
    // The header row's cells use a bold style.
    const QString styles = QString::fromUtf8(member(path, "xl/styles.xml"));
    QVERIFY(styles.contains("<b/>"));
    const QRegularExpression headerStyle(QStringLiteral("<c r=\"A1\" s=\"(\\d+)\""));
    const auto h = headerStyle.match(sheet);
    QVERIFY(h.hasMatch());
    const QRegularExpression dataStyle(QStringLiteral("<c r=\"A2\" s=\"(\\d+)\""));
    QVERIFY(dataStyle.match(sheet).captured(1) != h.captured(1));
    // Header and data cells read right to left: a number stands at the right of its cell,
    // not against the Hebrew of the next one.
    const QString cellStyles =
        styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    QStringList xfs;
    const QRegularExpression xf(QStringLiteral("<xf [^>]*?(/>|>.*?</xf>)"),
                                QRegularExpression::DotMatchesEverythingOption);
    for (auto m = xf.globalMatch(cellStyles); m.hasNext();)
        xfs.append(m.next().captured(0));
    for (const QString& used : {h.captured(1), dataStyle.match(sheet).captured(1)})
        QVERIFY2(xfs.value(used.toInt()).contains("readingOrder=\"2\""), qPrintable(xfs.value(used.toInt())));
    // Columns at least as wide as their longest text.
    const QRegularExpression col(QStringLiteral("<col min=\"3\" max=\"3\" width=\"([0-9.]+)\""));
    const auto c = col.match(sheet);
    QVERIFY2(c.hasMatch(), qPrintable(sheet.left(600)));
    QVERIFY(c.captured(1).toDouble() >= 28.0);
}

void TestXlsxExchange::unwritableTargetLeavesNothing()
{
    TempStore ts;
    const QString path = ts.folder() + "/no-such-folder/list.xlsx";
    const QString message =
        exportXlsxFile(path, "x", exportHeader(schema::Table::OutsideLines), {{"1", "a", "b"}});
    QVERIFY(message.startsWith(path));
    QVERIFY(message.contains(texts::cannotWrite));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestXlsxExchange)
#include "test_xlsx_exchange.moc"
