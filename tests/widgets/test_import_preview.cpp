// The preview of a long CSV file through the real windows: it opens with the file's first rows
// and fills its grid as the rest is planned, Import waiting until the plan is whole; a fault
// found near the end of the file empties the grid and refuses the file.

#include "core/exchange/ImportPlan.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"
#include "widgets/ImportPreviewDialog.h"
#include "widgets/ListExchange.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace
{

// What the preview showed at each moment the test looks at.
struct Moment {
    int rows = 0;
    bool importEnabled = false;
    bool boxesEnabled = false;
};

Moment momentOf(ImportPreviewDialog* d)
{
    const auto* box = d->findChild<QWidget*>(QStringLiteral("cboMap0"));
    return {d->findChild<QTableView*>(QStringLiteral("gridPreview"))->model()->rowCount(),
            d->findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled(), box && box->isEnabled()};
}

// Watches the preview from the moment it is shown (before its window's events run), and each
// time rows reach its grid.
class PreviewWatcher : public QObject
{
public:
    PreviewWatcher() { qApp->installEventFilter(this); }
    ~PreviewWatcher() override { qApp->removeEventFilter(this); }
    QList<Moment> moments; // the first: when shown; then one per arrival of rows

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* preview = qobject_cast<ImportPreviewDialog*>(watched);
        if (preview && event->type() == QEvent::Show && moments.isEmpty()) {
            moments.append(momentOf(preview));
            const QAbstractItemModel* model =
                preview->findChild<QTableView*>(QStringLiteral("gridPreview"))->model();
            connect(model, &QAbstractItemModel::rowsInserted, this,
                    [this, preview] { moments.append(momentOf(preview)); });
        }
        return false;
    }
};

} // namespace

class TestImportPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void longFileShowsFirstRowsBeforeThePlanIsWhole_data();
    void longFileShowsFirstRowsBeforeThePlanIsWhole();
};

void TestImportPreview::longFileShowsFirstRowsBeforeThePlanIsWhole_data()
{
    QTest::addColumn<QByteArray>("tail");      // the file's last lines
    QTest::addColumn<int>("rowsAtEnd");        // in the grid once the plan is whole
    QTest::addColumn<QString>("summaryAtEnd"); // its text then
    QTest::newRow("whole") << QByteArray("דנה 5,050-5,03-5,d5@x.co.il,לקוחה\r\nבלי מספר,,,,\r\n,050-9,,,\r\n")
                           << 20003 << QStringLiteral("נוספו 20000, דולגו 2, נדחו 1");
    QTest::newRow("a quote left open at the end")
        << QByteArray("דנה 5,050-5,03-5,d5@x.co.il,לקוחה\r\n\"בלי סוף,,,,\r\n") << 0
        << QStringLiteral("in.csv (שורה 20003): ") + exchange::texts::unclosedQuote;
}

void TestImportPreview::longFileShowsFirstRowsBeforeThePlanIsWhole()
{
    QFETCH(QByteArray, tail);
    QFETCH(int, rowsAtEnd);
    QFETCH(QString, summaryAtEnd);
    TempStore ts;
    ts.db().insert(schema::Table::PhoneBook, {"בלי מספר", "", "", "", "", ""});
    // Far longer than the piece planned before the preview opens.
    QByteArray csv = "First Name,Mobile Phone,Business Phone,E-mail Address,Notes\r\n";
    for (int i = 0; i < 20000; ++i)
        csv += QStringLiteral("דנה %1,050-%1,03-%1,d%1@x.co.il,לקוחה\r\n").arg(i).toUtf8();
    csv += tail; // a row already planned, one in the book, one without a name (or a fault)
    const QString path = ts.folder() + "/in.csv";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(csv);
    f.close();

    MsgResponder messages;
    PreviewWatcher watcher;
    Moment atEnd;
    QString summary;
    DialogDriver driver(path, [&](ImportPreviewDialog* d) {
        QTRY_VERIFY_WITH_TIMEOUT(!d->planning(), 300000);
        atEnd = momentOf(d);
        summary = d->findChild<QLabel*>(QStringLiteral("lblSummary"))->text();
        if (atEnd.importEnabled)
            d->findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
    });
    const bool imported = listexchange::importList(nullptr, ts.db(), schema::Table::PhoneBook);
    QVERIFY(driver.previewSeen);

    // Shown with its first rows, Import and the column boxes waiting; then rows came while
    // the rest was planned, and only the whole plan let the user import.
    QVERIFY(watcher.moments.size() >= 2);
    const Moment shown = watcher.moments.front();
    QVERIFY(shown.rows > 0);
    QVERIFY(shown.rows < 20000);
    for (const Moment& m : std::as_const(watcher.moments)) {
        QVERIFY(!m.importEnabled);
        QVERIFY(!m.boxesEnabled);
    }
    QVERIFY(watcher.moments.at(1).rows > shown.rows);
    QCOMPARE(summary, summaryAtEnd);
    QCOMPARE(atEnd.rows, rowsAtEnd);
    QCOMPARE(atEnd.importEnabled, rowsAtEnd > 0);
    QCOMPARE(atEnd.boxesEnabled, true);
    QCOMPARE(imported, rowsAtEnd > 0);
    const QList<QStringList> stored = ts.rows(schema::tableName(schema::Table::PhoneBook));
    QCOMPARE(stored.size(), rowsAtEnd > 0 ? 20001 : 1);
    if (rowsAtEnd > 0) {
        QCOMPARE(messages.texts(), QStringList{summaryAtEnd});
        QCOMPARE(stored.last(),
                 (QStringList{"דנה 19999", "050-19999", "03-19999", "", "d19999@x.co.il", "לקוחה"}));
    }
}

QTEST_MAIN(TestImportPreview)
#include "test_import_preview.moc"
