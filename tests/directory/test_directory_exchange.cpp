// Import and export through the directory window as the user does them: the menu button,
// the file dialog, the preview with its verdicts and column choice, the summary, and the list
// filled again with the chosen record still chosen.

#include "core/exchange/ImportPlan.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/ProgressWatcher.h"
#include "tests/support/TempStore.h"
#include "widgets/ImportPreviewDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTableView>
#include <QtTest>

namespace
{

QAction* menuAction(DirectoryWindow& w, const QString& name)
{
    // Menu actions are found as children of the exchange button, so trigger runs them without
    // opening the menu.
    return kit::find<QAction>(kit::button(w, QStringLiteral("cmdExchange")), name);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Bytes are written as given, so each test fixes the file's encoding, separator and line ends
    // itself.
    f.write(bytes);
}

QList<QStringList> stored(TempStore& ts)
{
    // Rows of the Extensions table as string lists, compared whole against expected records.
    return recordsOf(ts.db(), schema::Table::Extensions);
}

} // namespace

class TestDirectoryExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importShowsVerdictsAndKeepsChosenRow();
    void cancelWritesNothing();
    void refusedCommitKeepsPreviewOpen();
    void unknownHeadingsChosenInPreview();
    void exportWritesListInShownOrder();
    void cancelWhileWritingLeavesStoreAsItWas();
    void cancelledColumnChoiceKeepsPreview();
    void workbookSheetChosenInPreview();
};

void TestDirectoryExchange::importShowsVerdictsAndKeepsChosenRow()
{
    TempStore ts;
    ts.db().insert(schema::Table::Extensions, {"100", "אלון", "הנהלה"});
    ts.db().insert(schema::Table::Extensions, {"200", "בתיה", "מכירות"});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    // Choosing the record numbered 200 lets the end of the test show that the choice survives the
    // refill after import.
    kit::chooseRow(w, 2);
    QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 0), QStringLiteral("200"));

    const QString path = ts.folder() + "/in.csv";
    // One new number (300), one number already stored (100) and a malformed number (4x), so each
    // of the three verdicts appears once.
    writeFile(path, QString("מספר,שם,מחלקה\r\n300,גיל,שיווק\r\n100,כפול,הנהלה\r\n4x,רע,x\r\n").toUtf8());
    MsgResponder messages;
    QStringList verdicts;
    QString summary;
    // DialogDriver answers the file dialog with path and then hands the preview to this lambda;
    // the preview's cells and summary are read before cmdImport is clicked.
    DialogDriver driver(path, [&](ImportPreviewDialog* d) {
        const QAbstractItemModel* rows = kit::find<QTableView>(d, QStringLiteral("gridPreview"))->model();
        auto cell = [rows](int r, int c) { return rows->index(r, c).data().toString(); };
        for (int r = 0; r < rows->rowCount(); ++r)
            verdicts << cell(r, 0) + ":" + cell(r, 1) + ":" + cell(r, 2);
        summary = kit::label(d, QStringLiteral("lblSummary"))->text();
        kit::button(d, QStringLiteral("cmdImport"))->click();
    });
    menuAction(w, QStringLiteral("mnuImport"))->trigger();
    QVERIFY(driver.fileDialogSeen);
    QVERIFY(driver.previewSeen);
    QCOMPARE(verdicts, (QStringList{"2:הוספה:", "3:דילוג:" + exchange::texts::numberInList,
                                    "4:שגיאה:" + QStringLiteral("יש לכתוב ספרות בלבד")}));
    QCOMPARE(summary, QStringLiteral("נוספו 1, דולגו 1, נדחו 1"));
    // The same summary that the preview showed is also given to the user as a message after the
    // import.
    QCOMPARE(messages.texts(), QStringList{"נוספו 1, דולגו 1, נדחו 1"});
    // The two stored records plus 300 make three; the duplicate and the malformed row are not
    // written.
    QCOMPARE(stored(ts).size(), 3);
    QVERIFY(stored(ts).contains(QStringList{"300", "גיל", "שיווק"}));
    QVERIFY(kit::column(w, 0).contains("300"));
    QVERIFY(w.chosenRow() > 0);
    // The row index of the choice may move once 300 joins the list, so the check reads the number
    // at the chosen row rather than a fixed index.
    QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 0), QStringLiteral("200"));
}

void TestDirectoryExchange::cancelWritesNothing()
{
    TempStore ts;
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    const QString path = ts.folder() + "/in.csv";
    writeFile(path, "number,name,department\r\n1,a,b\r\n");
    MsgResponder messages;
    DialogDriver driver(path,
                        [](ImportPreviewDialog* d) { kit::button(d, QStringLiteral("cmdCancel"))->click(); });
    menuAction(w, QStringLiteral("mnuImport"))->trigger();
    QVERIFY(driver.previewSeen);
    QVERIFY(stored(ts).isEmpty());
    QVERIFY(messages.texts().isEmpty());
}

void TestDirectoryExchange::refusedCommitKeepsPreviewOpen()
{
    TempStore ts;
    // The same refusing trigger is given in SQLite syntax and in PostgreSQL plpgsql. It rejects
    // any insert once the table holds one row, so the second file row fails after the first has
    // gone in.
    ts.execOther(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 WHEN (SELECT count(*) FROM %1) >= 1 "
                       "BEGIN SELECT RAISE(ABORT, 'refused by the store'); END")
            .arg(schema::tableName(schema::Table::Extensions)),
        QStringLiteral(
            "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF (SELECT count(*) FROM %1) >= 1 THEN RAISE EXCEPTION 'refused by the store'; END IF; "
            "RETURN NEW; END $$; "
            "CREATE TRIGGER refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse()")
            .arg(schema::tableName(schema::Table::Extensions)));
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    const QString path = ts.folder() + "/in.csv";
    writeFile(path, "number,name,department\r\n1,a,b\r\n2,c,d\r\n");
    MsgResponder messages;
    bool openAfterRefusal = false;
    DialogDriver driver(path, [&](ImportPreviewDialog* d) {
        kit::button(d, QStringLiteral("cmdImport"))->click();
        // Visibility is read right after the click: a refused commit must leave the preview open
        // for another try.
        openAfterRefusal = d->isVisible();
    });
    menuAction(w, QStringLiteral("mnuImport"))->trigger();
    QVERIFY(driver.previewSeen);
    QVERIFY(openAfterRefusal);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().front().contains("refused by the store"));
    // An empty store shows that the first row, inserted before the refusal, was not kept either,
    // so the import is written all or nothing.
    QVERIFY(stored(ts).isEmpty());
}

void TestDirectoryExchange::unknownHeadingsChosenInPreview()
{
    TempStore ts;
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    const QString path = ts.folder() + "/in.csv";
    // The headings match no known field and the separator is a semicolon. The number 0101 also
    // shows that a leading zero survives the import.
    writeFile(path, "col a;col b;col c\r\nשיווק;דנה;0101\r\n");
    MsgResponder messages;
    bool disabledFirst = false;
    DialogDriver driver(path, [&](ImportPreviewDialog* d) {
        // With no column mapped yet, import must start disabled.
        disabledFirst = !kit::button(d, QStringLiteral("cmdImport"))->isEnabled();
        // number <- "col c", name <- "col b", department <- "col a"
        kit::find<QComboBox>(d, QStringLiteral("cboMap0"))->setCurrentIndex(3);
        // The stored row {"0101", "דנה", "שיווק"} shows that indexes 1 to 3 of each box stand for
        // the file's columns in order.
        kit::find<QComboBox>(d, QStringLiteral("cboMap1"))->setCurrentIndex(2);
        kit::find<QComboBox>(d, QStringLiteral("cboMap2"))->setCurrentIndex(1);
        kit::button(d, QStringLiteral("cmdImport"))->click();
    });
    menuAction(w, QStringLiteral("mnuImport"))->trigger();
    QVERIFY(driver.previewSeen);
    QVERIFY(disabledFirst);
    QCOMPARE(stored(ts), (QList<QStringList>{{"0101", "דנה", "שיווק"}}));
}

void TestDirectoryExchange::exportWritesListInShownOrder()
{
    TempStore ts;
    ts.db().insert(schema::Table::OutsideLines, {"1", "גימל", "x"});
    // The department "=y" checks how the export writes a field that begins with "=".
    ts.db().insert(schema::Table::OutsideLines, {"2", "אלף", "=y"});
    ts.db().insert(schema::Table::OutsideLines, {"3", "בית", "z"});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::listButton(w, 1)->click();
    // Sorted by name, the shown order differs from insertion order. Matching the file against the
    // shown column therefore proves that export follows the display.
    kit::clickHeading(w, 1); // by name
    const QStringList shown = kit::column(w, 0);
    const QString path = ts.folder() + "/out.csv";
    DialogDriver driver(path, {});
    MsgResponder messages;
    menuAction(w, QStringLiteral("mnuExport"))->trigger();
    QVERIFY(driver.fileDialogSeen);
    // The user is told where the file went.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("הקובץ נשמר:\n") + QChar(0x2066) + path + QChar(0x2069)});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves the '\r' of each CRLF line end, hence the '\r' in the expected
    // lines.
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The file begins with the UTF-8 byte order mark and then the heading line.
    QCOMPARE(lines.at(0), QByteArray("\xEF\xBB\xBF") + QString("קו מס,שם,מחלקה\r").toUtf8());
    QStringList numbers;
    for (qsizetype i = 1; i < lines.size() && !lines.at(i).isEmpty(); ++i)
        numbers << QString::fromUtf8(lines.at(i).split(',').front());
    QCOMPARE(numbers, shown);
    // A field starting with "=" is written with a leading apostrophe, so it is not read as a
    // formula.
    QVERIFY(lines.contains(QString("2,אלף,'=y\r").toUtf8()));
}

// A long import under its progress bar: cancelled while it writes, the store is as it was and
// the preview stays open; imported again, the bar goes to its end and every record is there.
void TestDirectoryExchange::cancelWhileWritingLeavesStoreAsItWas()
{
    TempStore ts;
    const QList<QStringList> before{{"100", "אלון", "הנהלה"}, {"200", "בתיה", "מכירות"}};
    for (const QStringList& r : before)
        ts.db().insert(schema::Table::Extensions, r);
    // Every insert made slower, so that on any machine the commit lasts long enough for the
    // bar to appear.
    ts.execOther(QStringLiteral("CREATE TRIGGER slow AFTER INSERT ON %1 BEGIN "
                                "SELECT length(hex(randomblob(100000))); END")
                     .arg(schema::tableName(schema::Table::Extensions)),
                 QStringLiteral("CREATE FUNCTION slow() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                "PERFORM pg_sleep(0.0005); RETURN NULL; END $$; "
                                "CREATE TRIGGER slow AFTER INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION slow()")
                     .arg(schema::tableName(schema::Table::Extensions)));
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    // Numbers from 1000000 upward collide with neither stored record, so every one of the 4000
    // rows is an addition.
    constexpr int fileRows = 4000;
    QByteArray csv = "number,name,department\r\n";
    for (int i = 0; i < fileRows; ++i)
        csv += QStringLiteral("%1,עובד %2,מחלקה %3\r\n").arg(1000000 + i).arg(i).arg(i % 40).toUtf8();
    const QString path = ts.folder() + "/large.csv";
    writeFile(path, csv);

    const QString writing = QStringLiteral("כותב את הרשומות…");
    MsgResponder messages;
    ProgressWatcher watcher;
    // The watcher is set to cancel the bar titled with the writing text; cancelledAt of at least
    // 100 afterwards shows that the cancel came while that bar was up.
    watcher.cancelIn(writing, 100);
    bool openAfterCancel = false;
    QList<QStringList> storedAfterCancel;
    DialogDriver driver(path, [&](ImportPreviewDialog* d) {
        kit::button(d, QStringLiteral("cmdImport"))->click();
        openAfterCancel = d->isVisible();
        // The store is read between the two imports, so the cancelled import alone is compared
        // with the two original records.
        storedAfterCancel = stored(ts);
        // The second import runs with cancelling turned off and highest cleared, so the later
        // check against the maximum concerns only that import.
        watcher.cancelNever();
        watcher.highest.clear();
        kit::button(d, QStringLiteral("cmdImport"))->click();
    });
    menuAction(w, QStringLiteral("mnuImport"))->trigger();
    QVERIFY(driver.previewSeen);
    QVERIFY2(watcher.cancelledAt >= 100, "the bar was never on screen while writing");
    QVERIFY(watcher.onScreen.value(writing));
    QVERIFY(openAfterCancel);
    QCOMPARE(storedAfterCancel, before);

    QCOMPARE(watcher.highest.value(writing), watcher.maximum);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("נוספו %1, דולגו 0, נדחו 0").arg(fileRows)});
    // 2 original records plus 4000 imported make 4002, both in the store and in the refilled list.
    QCOMPARE(stored(ts).size(), before.size() + fileRows);
    QCOMPARE(kit::column(w, 0).size(), before.size() + fileRows);
}

// A column chosen in the preview of a long file checks the file again under the bar; a
// cancel there puts the box back and leaves the preview as it was.
void TestDirectoryExchange::cancelledColumnChoiceKeepsPreview()
{
    TempStore ts;
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    QByteArray csv = "col a;col b;col c\r\n";
    // 100000 rows make the re-check after a column choice long enough to run under the bar.
    for (int i = 0; i < 100000; ++i)
        csv += QStringLiteral("מחלקה %1;עובד %1;%2\r\n").arg(i).arg(1000000 + i).toUtf8();
    const QString path = ts.folder() + "/large.csv";
    writeFile(path, csv);
    MsgResponder messages;
    ProgressWatcher watcher;
    QString summaryBefore, summaryAfter;
    int boxAfter = -1;
    DialogDriver driver(path, [&](ImportPreviewDialog* d) {
        summaryBefore = kit::label(d, QStringLiteral("lblSummary"))->text();
        // The check may end before the bar appears on a fast machine: cancel all the same.
        watcher.cancelIn(QStringLiteral("בודק את הרשומות…"), 1, false);
        // Choosing a column starts the re-check that the watcher cancels; after the cancel, the
        // box must be back at index 0.
        kit::find<QComboBox>(d, QStringLiteral("cboMap0"))->setCurrentIndex(3);
        boxAfter = kit::find<QComboBox>(d, QStringLiteral("cboMap0"))->currentIndex();
        summaryAfter = kit::label(d, QStringLiteral("lblSummary"))->text();
    });
    menuAction(w, QStringLiteral("mnuImport"))->trigger();
    QVERIFY(driver.previewSeen);
    QVERIFY2(watcher.cancelledAt >= 1, "the file was checked again without the bar");
    QCOMPARE(boxAfter, 0);
    QCOMPARE(summaryAfter, summaryBefore);
    // Before any column is mapped, the summary must name a missing column; only the first ten
    // characters of that text are compared.
    QVERIFY(summaryBefore.contains(exchange::texts::missingColumn.arg(QString()).left(10)));
    QVERIFY(stored(ts).isEmpty());
    QVERIFY(messages.texts().isEmpty());
}

// A workbook a spreadsheet program saved, with two sheets: the preview reads the first and
// offers the other; choosing it shows that sheet's rows and its own headings' mapping.
void TestDirectoryExchange::workbookSheetChosenInPreview()
{
    TempStore ts;
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    MsgResponder messages;
    QList<int> rowCounts;
    QString firstColumn, encoding;
    // QFINDTESTDATA locates the workbook relative to the test's source folder.
    DialogDriver driver(QFINDTESTDATA("../core/workbooks/directory.xlsx"), [&](ImportPreviewDialog* d) {
        const QAbstractItemModel* rows = kit::find<QTableView>(d, QStringLiteral("gridPreview"))->model();
        rowCounts << rows->rowCount();
        auto* sheet = kit::find<QComboBox>(d, QStringLiteral("cboSheet"));
        QCOMPARE(sheet->currentText(), QStringLiteral("שלוחות"));
        sheet->setCurrentIndex(1);
        // The second count is read through the same model pointer, so this check relies on the
        // preview refilling that model when the sheet changes.
        rowCounts << rows->rowCount();
        firstColumn = kit::find<QComboBox>(d, QStringLiteral("cboMap0"))->currentText();
        encoding = kit::label(d, QStringLiteral("lblEncoding"))->text();
        kit::button(d, QStringLiteral("cmdImport"))->click();
    });
    menuAction(w, QStringLiteral("mnuImport"))->trigger();
    QVERIFY(driver.previewSeen);
    // The first sheet shows four rows; the sheet chosen after it shows one.
    QCOMPARE(rowCounts, (QList<int>{4, 1}));
    QCOMPARE(firstColumn, QStringLiteral("קו מס"));
    QVERIFY(encoding.isEmpty()); // a workbook has no text encoding to tell
    // Only the chosen sheet's single row is stored, mapped through its own headings.
    QCOMPARE(stored(ts), (QList<QStringList>{{"31", "קו ראשי", "כללי"}}));
}

QTEST_MAIN(TestDirectoryExchange)
#include "test_directory_exchange.moc"
