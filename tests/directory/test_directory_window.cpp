// The directory window over a real store file: filling, list switch, sorting, search, delete,
// and what edit and delete do with no row chosen.

#include "core/common/StoreMessages.h"
#include "directory/AddRecordDialog.h"
#include "directory/DirectoryWindow.h"
#include "directory/EditRecordDialog.h"
#include "printing/Printers.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"
#include "widgets/GridView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
// Drives a DirectoryWindow over a TempStore with Qt Test and checks what the grid, the buttons and
// the message boxes show after each user action. Each test builds its own store, opens the window,
// and acts through kit helpers: clicking headings, choosing rows, clicking buttons found by name.
// A MsgResponder records each message box and presses the answers queued on it, and dialog
// callbacks are registered with kit::whenShown before the button that opens the dialog is clicked.
// Grid row 0 is the heading row, so data rows start at 1 and a chosenRow() of 0 means no row is
// chosen. The empty string is the message expected when an empty list is printed.
const QString empty = QStringLiteral("אין ערכים בטבלה");
const QString question = QStringLiteral("נתון זה ימחק. האם להמשיך?");

// The delete question for a record: the question, then the record's number and name.
QString questionFor(const QString& number, const QString& name)
{
    // For example, questionFor("3", "Boaz") is the question, a newline, then "3 Boaz".
    return question + QStringLiteral("\n") + number + QStringLiteral(" ") + name;
}

// Relative luminance and contrast ratio of two colours (WCAG formula).
double luminance(QColor c)
{
    // Maps a 0..255 channel to linear light. For example, 255 gives 1.0 and 1.055 / 1.055 raised
    // to 2.4, which is 1. A value of 5 gives 0.0196, below 0.03928, so the linear piece applies:
    // 0.0196 / 12.92 ≈ 0.0015.
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights sum to 1, so white gives 1.0 and black gives 0.0.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio does not depend on argument order. White against black gives (1 + 0.05) / (0 +
    // 0.05) = 21, the largest possible value; two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor backgroundOf(QPushButton* b)
{
    // Renders the button off-screen, then takes the pixel four in from its left edge at half
    // height as its background colour.
    const QImage img = b->grab().toImage();
    return img.pixelColor(4, img.height() / 2);
}
// "Name 01" .. "Name 80", numbers 1 .. 80, written by one statement of another program.
void insertEightyNames(TempStore& ts)
{
    // The same insert in two forms, a recursive CTE with printf and a generate_series with lpad;
    // TempStore decides which one runs. Zero padding makes text order follow number order: "Name
    // 09" sorts before "Name 10".
    ts.execOther(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 80)"
                                " INSERT INTO stations SELECT x, printf('Name %02d', x), 'G' FROM n"),
                 QStringLiteral("INSERT INTO stations SELECT x, format('Name %s', lpad(x::text, 2, '0')), 'G'"
                                " FROM generate_series(1, 80) AS x"));
}

} // namespace

class TestDirectoryWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listFollowsAnotherDesk();
    void editDialogOpenWhileAnotherDeskChangesTheRecord();
    void loadShowsExtensionsInNumberOrder();
    void switchingListChangesHeadingHighlightAndTable();
    void headingClicksSortAscendingThenDescending_data();
    void headingClicksSortAscendingThenDescending();
    void deleteAfterSortingByNameDeletesTheRowShown();
    void cancelledDeleteDeletesNothingAndRefills();
    void emptyListAnswersEveryAction_data();
    void emptyListAnswersEveryAction();
    void editAndDeleteWithoutChosenRowDoNothing();
    void printOfferedWithOrWithoutPrinter_data();
    void printOfferedWithOrWithoutPrinter();
    void longFillHidesGridAndLetsEventsRun();
    void bringingToFrontFillsAgainButLoadFillsOnce();
    void namesStartAtTheRightEdgeOfTheirCells();
    void chosenRowIsDrawnWithContrast();
    void deleteAfterSearchDeletesTheRowFound();
    void listKeepsSortAndChoice_data();
    void listKeepsSortAndChoice();
    void failedFillKeepsLastRowsAndFillsOnNextAction();
    void failedFirstFillNeverClaimsAnEmptyList();
    void failedSwitchKeepsTheListShown();
};

void TestDirectoryWindow::loadShowsExtensionsInNumberOrder()
{
    TempStore ts;
    // Inserted out of number order. The expected order 9, 10, 100, 0101 compares numbers as
    // numbers, with 0101 counted as 101, not as text.
    ts.insert(QStringLiteral("stations"),
              {{"100", "Dan", "A"}, {"9", "Avi", "B"}, {"0101", "Gil", "C"}, {"10", "Ben", "D"}});
    DirectoryWindow w(ts.db(), nullptr);
    // Loading shows the extensions with no record chosen for the edit dialog.
    QCOMPARE(w.chosenPosition(), -1);
    QCOMPARE(w.shownTable(), schema::Table::Extensions);
    QCOMPARE(w.windowTitle(), QStringLiteral("PBX ROSTER"));
    QCOMPARE(kit::column(w, 0), QStringList({"9", "10", "100", "0101"}));
    // Each row keeps the position at which its record was read.
    QCOMPARE(kit::positions(w), QList<int>({1, 3, 0, 2}));
    QCOMPARE(kit::column(w, 1), QStringList({"Avi", "Ben", "Dan", "Gil"}));
    // Row 0 of textMatrix is the heading row.
    QCOMPARE(kit::grid(w)->textMatrix(0, 0), QStringLiteral("שלוחה מס"));
    QCOMPARE(kit::grid(w)->textMatrix(0, 1), QStringLiteral("שם"));
    QCOMPARE(kit::grid(w)->textMatrix(0, 2), QStringLiteral("מחלקה"));
    // Widths are in twips: 1550 for the number column, 3650 each for name and department.
    QCOMPARE(kit::grid(w)->colWidthTwips(0), 1550);
    QCOMPARE(kit::grid(w)->colWidthTwips(1), 3650);
    QCOMPARE(kit::grid(w)->colWidthTwips(2), 3650);
    QCOMPARE(kit::grid(w)->cols(), 3);
    const QAbstractItemModel* m = kit::grid(w)->model();
    for (int c = 0; c < 3; ++c)
        QVERIFY(m->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // Masks off AlignAbsolute, so that a centred value compares equal whether or not it was given
    // as absolute.
    const auto alignment = [](const QVariant& v) { return v.value<Qt::Alignment>() & ~Qt::AlignAbsolute; };
    QCOMPARE(alignment(m->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole)),
             Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(alignment(m->index(0, 0).data(Qt::TextAlignmentRole)), Qt::Alignment(Qt::AlignCenter));
    // Row 0, the heading, means that loading chooses no data row, which matches chosenPosition()
    // of -1 above.
    QCOMPARE(w.chosenRow(), 0);
    // isVisibleTo checks that the grid itself is not hidden, even though the window is never
    // shown.
    QVERIFY(kit::grid(w)->isVisibleTo(&w));
}

void TestDirectoryWindow::switchingListChangesHeadingHighlightAndTable()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"21", "Station", "X"}});
    ts.insert(QStringLiteral("lines"), {{"3", "Line three", "Y"}, {"1", "Line one", "Z"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    // The button of the list shown is filled (255, 192, 128) and the other button white.
    QCOMPARE(backgroundOf(kit::listButton(w, 0)), QColor(255, 192, 128));
    QCOMPARE(backgroundOf(kit::listButton(w, 1)), QColor(255, 255, 255));

    // The second list button shows OutsideLines, read from the "lines" table.
    kit::listButton(w, 1)->click();
    QCOMPARE(w.shownTable(), schema::Table::OutsideLines);
    QCOMPARE(kit::grid(w)->textMatrix(0, 0), QStringLiteral("קו מס"));
    // Sorted by number, so 1 comes before 3.
    QCOMPARE(kit::column(w, 1), QStringList({"Line one", "Line three"}));
    QCOMPARE(backgroundOf(kit::listButton(w, 0)), QColor(255, 255, 255));
    QCOMPARE(backgroundOf(kit::listButton(w, 1)), QColor(255, 192, 128));

    kit::listButton(w, 0)->click();
    QCOMPARE(kit::grid(w)->textMatrix(0, 0), QStringLiteral("שלוחה מס"));
    QCOMPARE(kit::column(w, 1), QStringList({"Station"}));
}

void TestDirectoryWindow::headingClicksSortAscendingThenDescending_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<QStringList>>("names"); // after each click
    QTest::addColumn<QList<bool>>("ascending");    // the heading's arrow after each click
    // Names: 9 Avi (A), 10 Ben (Q), 100 Dan (C). Each heading starts ascending; a second click
    // on the heading sorted ascending turns it descending.
    const QStringList up{"Avi", "Ben", "Dan"}, down{"Dan", "Ben", "Avi"};
    // Departments are A, C and Q, so sorting by column 2 gives Avi, Dan, Ben. Sorting by number
    // (9, 10, 100) gives the same order as sorting by name.
    const QStringList groupsUp{"Avi", "Dan", "Ben"}, groupsDown{"Ben", "Dan", "Avi"};
    QTest::newRow("same column") << QList<int>{1, 1, 1} << QList<QStringList>{up, down, up}
                                 << QList<bool>{true, false, true};
    QTest::newRow("number column, numbers as numbers")
        << QList<int>{0, 0, 0} << QList<QStringList>{up, down, up} << QList<bool>{true, false, true};
    QTest::newRow("another column starts ascending")
        << QList<int>{1, 1, 2} << QList<QStringList>{up, down, groupsUp} << QList<bool>{true, false, true};
    // After column 2 has been left descending, a click on column 1 starts ascending, and so does a
    // later return to column 2.
    QTest::newRow("a column sorted before starts ascending again")
        << QList<int>{2, 2, 1} << QList<QStringList>{groupsUp, groupsDown, up}
        << QList<bool>{true, false, true};
}

void TestDirectoryWindow::headingClicksSortAscendingThenDescending()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<QStringList>, names);
    QFETCH(QList<bool>, ascending);
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"100", "Dan", "C"}, {"9", "Avi", "A"}, {"10", "Ben", "Q"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    QHeaderView* heading = kit::grid(w)->horizontalHeader();
    QVERIFY(heading->isSortIndicatorShown());
    QCOMPARE(heading->sortIndicatorSection(), -1); // no arrow until the user sorts
    for (int i = 0; i < clicks.size(); ++i) {
        kit::clickHeading(w, clicks.at(i));
        QCOMPARE(kit::column(w, 1), names.at(i));
        QCOMPARE(heading->sortIndicatorSection(), clicks.at(i));
        QCOMPARE(heading->sortIndicatorOrder(), ascending.at(i) ? Qt::AscendingOrder : Qt::DescendingOrder);
        // Whole rows move: number, department and position stay with their name.
        const QHash<QString, QStringList> rest{
            {"Dan", {"100", "C", "0"}}, {"Avi", {"9", "A", "1"}}, {"Ben", {"10", "Q", "2"}}};
        const QList<int> positions = kit::positions(w);
        // Starts at 1 to skip the heading row; positions are indexed from 0, hence r - 1.
        for (int r = 1; r < kit::grid(w)->rows(); ++r) {
            const QStringList& want = rest.value(kit::grid(w)->textMatrix(r, 1));
            QCOMPARE(QStringList({kit::grid(w)->textMatrix(r, 0), kit::grid(w)->textMatrix(r, 2),
                                  QString::number(positions.at(r - 1))}),
                     want);
        }
    }
    // Sorting by a heading chooses no row.
    QCOMPARE(w.chosenRow(), 0);
}

void TestDirectoryWindow::deleteAfterSortingByNameDeletesTheRowShown()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"),
              {{"1", "Carmel", "A"}, {"2", "Avi", "B"}, {"3", "Boaz", "C"}, {"4", "Dana", "D"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::clickHeading(w, 1); // ascending: Avi, Boaz, Carmel, Dana
    QCOMPARE(kit::column(w, 1), QStringList({"Avi", "Boaz", "Carmel", "Dana"}));
    // Row 2 of the name-sorted grid is Boaz (number 3, read position 2), so the question must name
    // 3 Boaz.
    kit::chooseRow(w, 2);
    QCOMPARE(w.chosenRow(), 2);
    MsgResponder msg;
    msg.queue(MsgResponder::PressOK);
    kit::button(w, QStringLiteral("cmdDelData"))->click();
    QCOMPARE(msg.texts(), QStringList({questionFor("3", "Boaz")}));
    // The delete question offers Cancel as well as OK.
    QVERIFY(msg.seen().at(0).cancelVisible);
    const QList<QStringList> left = ts.rows(QStringLiteral("stations"));
    QCOMPARE(left, QList<QStringList>({{"1", "Carmel", "A"}, {"2", "Avi", "B"}, {"4", "Dana", "D"}}));
    // Filled again, in the order the user sorted by.
    QCOMPARE(kit::column(w, 1), QStringList({"Avi", "Carmel", "Dana"}));
    // After the delete and refill no row is chosen.
    QCOMPARE(w.chosenRow(), 0);
}

void TestDirectoryWindow::cancelledDeleteDeletesNothingAndRefills()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Boaz", "B"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    // Row 1 is Avi.
    kit::chooseRow(w, 1);
    // Another program adds a record: the refill after the cancelled question shows it.
    ts.insert(QStringLiteral("stations"), {{"3", "Gad", "C"}});
    // Taken after the outside insert, so the check below counts exactly the one refill that the
    // cancelled question causes.
    const int fills = w.fillCount();
    MsgResponder msg;
    msg.queue(MsgResponder::PressCancel);
    kit::button(w, QStringLiteral("cmdDelData"))->click();
    QCOMPARE(msg.texts(), QStringList({questionFor("1", "Avi")}));
    QCOMPARE(ts.rows(QStringLiteral("stations")).size(), 3);
    QCOMPARE(w.fillCount(), fills + 1);
    // Gad can only appear through that refill.
    QCOMPARE(kit::column(w, 1), QStringList({"Avi", "Boaz", "Gad"}));
}

void TestDirectoryWindow::emptyListAnswersEveryAction_data()
{
    // 0 is edit, 1 is delete, 2 is print.
    QTest::addColumn<int>("action");
    QTest::newRow("edit") << 0;
    QTest::newRow("delete") << 1;
    QTest::newRow("print") << 2;
}

void TestDirectoryWindow::emptyListAnswersEveryAction()
{
    QFETCH(int, action);
    TempStore ts;
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    // Only the heading row: the store has no records.
    QCOMPARE(kit::grid(w)->rows(), 1);
    MsgResponder msg;
    // The returned flag turns true if an EditRecordDialog is ever shown; it is checked to stay
    // false.
    auto editSeen = kit::whenShown<EditRecordDialog>([](EditRecordDialog*) {});
    if (action == 0)
        kit::button(w, QStringLiteral("cmdEditData"))->click();
    else if (action == 1)
        kit::button(w, QStringLiteral("cmdDelData"))->click();
    else
        w.printList(); // the button itself is disabled on a machine without printers
    // Lets any queued dialog or message box show before the checks.
    QCoreApplication::processEvents();
    if (action == 2) {
        QCOMPARE(msg.texts(), QStringList({empty}));
        QVERIFY(!msg.seen().at(0).cancelVisible);
    } else {
        // No row can be chosen in an empty list: edit and delete are disabled and say nothing.
        QVERIFY(!kit::button(w, action == 0 ? QStringLiteral("cmdEditData") : QStringLiteral("cmdDelData"))
                     ->isEnabled());
        QVERIFY(msg.texts().isEmpty());
    }
    QVERIFY(!*editSeen);
}

void TestDirectoryWindow::editAndDeleteWithoutChosenRowDoNothing()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Boaz", "B"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    // The grid has the focus and a current cell the user never chose (as keyboard focus gives).
    kit::grid(w)->setFocus();
    // Sets a current cell and then clears the selection: a current cell without a selection must
    // not count as a chosen row.
    kit::grid(w)->setCurrentIndex(kit::grid(w)->model()->index(0, 1));
    kit::grid(w)->selectionModel()->clearSelection();
    QCOMPARE(w.chosenRow(), 0);
    MsgResponder msg;
    auto editSeen = kit::whenShown<EditRecordDialog>([](EditRecordDialog*) {});
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    kit::button(w, QStringLiteral("cmdDelData"))->click();
    QCoreApplication::processEvents();
    QVERIFY(!*editSeen);
    QVERIFY(msg.texts().isEmpty());
    QCOMPARE(ts.rows(QStringLiteral("stations")).size(), 2);
    QCOMPARE(w.chosenPosition(), -1);
    // Both are disabled while no row is chosen, and enabled as soon as one is.
    QVERIFY(!kit::button(w, QStringLiteral("cmdEditData"))->isEnabled());
    QVERIFY(!kit::button(w, QStringLiteral("cmdDelData"))->isEnabled());
    // The button state follows the selection both ways: choosing a row enables both buttons, and
    // clearing the selection disables them again.
    kit::chooseRow(w, 2);
    QVERIFY(kit::button(w, QStringLiteral("cmdEditData"))->isEnabled());
    QVERIFY(kit::button(w, QStringLiteral("cmdDelData"))->isEnabled());
    kit::grid(w)->selectionModel()->clearSelection();
    QVERIFY(!kit::button(w, QStringLiteral("cmdEditData"))->isEnabled());
    QVERIFY(!kit::button(w, QStringLiteral("cmdDelData"))->isEnabled());
}

void TestDirectoryWindow::printOfferedWithOrWithoutPrinter_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("one") << QStringList{"PDF"};
    QTest::newRow("two") << QStringList{"PDF", "Office"};
}

void TestDirectoryWindow::printOfferedWithOrWithoutPrinter()
{
    QFETCH(QStringList, printers);
    TempStore ts;
    // The default printer is the first name; for the empty list, value(0) gives an empty string.
    printers::setTestPrinters(printers, printers.value(0), ts.folder());
    // The guard clears the test printers whenever the function leaves, including through a failed
    // check.
    const auto restore = qScopeGuard([] { printers::clearTestPrinters(); });
    DirectoryWindow w(ts.db(), nullptr);
    // Without a printer the printer choice still offers the preview and the PDF file.
    QVERIFY(kit::button(w, QStringLiteral("cmdPrint"))->isEnabled());
}

void TestDirectoryWindow::longFillHidesGridAndLetsEventsRun()
{
    TempStore ts;
    // 60,000 records, large enough that the fill takes many event-loop turns.
    ts.execOther(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 60000)"
                       " INSERT INTO stations SELECT x, 'Name ' || x, 'Group' FROM n"));
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    int ticks = 0;
    bool shownDuringFill = false;
    // A zero-interval timer fires only when the event loop runs, so ticks > 0 proves that fillList
    // lets events run in the middle. Each tick also records whether the grid was visible at that
    // moment.
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &w, [&] {
        ++ticks;
        shownDuringFill = shownDuringFill || kit::grid(w)->isVisible();
    });
    timer.start();
    // Called directly, so the fill runs within this statement while the timer is active.
    w.fillList();
    timer.stop();
    QVERIFY2(ticks > 0, "no events ran while 60,000 records were filled");
    QVERIFY(!shownDuringFill);
    QVERIFY(kit::grid(w)->isVisible());
    // 60,000 records plus the heading row.
    QCOMPARE(kit::grid(w)->rows(), 60001);
    QCOMPARE(kit::grid(w)->textMatrix(1, 0), QStringLiteral("1"));
    QCOMPARE(kit::grid(w)->textMatrix(60000, 0), QStringLiteral("60000"));
}

void TestDirectoryWindow::bringingToFrontFillsAgainButLoadFillsOnce()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
    QWidget area;
    area.resize(1100, 600);
    // A sibling under the same parent, so that the window can be put behind it and raised again.
    auto* other = new QWidget(&area);
    other->resize(1000, 500);
    auto* w = new DirectoryWindow(ts.db(), &area);
    area.show();
    w->raise();
    // The activation that showing and raising asked for has run once this flag is set.
    const auto shown = kit::flagAfterQueuedEvents();
    // QTRY_VERIFY spins the event loop until the flag is set, within its default timeout.
    QTRY_VERIFY(*shown);
    // Showing and activation together cause only one fill.
    QCOMPARE(w->fillCount(), 1);

    other->raise();
    // Boaz is inserted while the window is behind the sibling; only the fill on raising can bring
    // it in.
    ts.insert(QStringLiteral("stations"), {{"2", "Boaz", "B"}});
    w->raise();
    const auto raised = kit::flagAfterQueuedEvents();
    QTRY_VERIFY(*raised);
    QCOMPARE(w->fillCount(), 2);
    QCOMPARE(kit::column(*w, 1), QStringList({"Avi", "Boaz"}));
}

// The grid reads right to left: name and department text starts at the right edge of its cell,
// and the number column stands rightmost.
void TestDirectoryWindow::namesStartAtTheRightEdgeOfTheirCells()
{
    TempStore ts;
    // Right-to-left text for both the name and the department.
    ts.insert(QStringLiteral("stations"), {{"5", "אבי", "כללי"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const GridView* grid = kit::grid(w);
    // In the viewport, column 0 lies to the right of column 1.
    QVERIFY(grid->columnViewportPosition(0) > grid->columnViewportPosition(1));
    const QImage shot = grid->viewport()->grab().toImage();
    for (int col : {1, 2}) {
        const int left = grid->columnViewportPosition(col);
        const int width = grid->columnWidth(col);
        const int top = grid->rowViewportPosition(0);
        const int height = grid->rowHeight(0);
        // Where the dark text pixels of the cell lie.
        int darkLeft = width, darkRight = -1;
        // Skips a two-pixel margin on each side so that the grid lines are not counted as text. A
        // pixel with qGray below 100 counts as text.
        for (int x = 2; x < width - 2; ++x)
            for (int y = top + 2; y < top + height - 2; ++y)
                if (qGray(shot.pixel(left + x, y)) < 100) {
                    darkLeft = std::min(darkLeft, x);
                    darkRight = std::max(darkRight, x);
                }
        QVERIFY2(darkRight >= 0, "no text drawn in the cell");
        // The leftmost text pixel must lie in the right half of the cell. For example, a width of
        // 200 needs darkLeft > 100.
        QVERIFY2(darkLeft > width / 2,
                 qPrintable(
                     QStringLiteral("column %1 text starts at %2 of %3").arg(col).arg(darkLeft).arg(width)));
    }
}

void TestDirectoryWindow::chosenRowIsDrawnWithContrast()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"3", "Gad", "C"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    kit::chooseRow(w, 2);
    QCOMPARE(w.chosenRow(), 2);
    const GridView* grid = kit::grid(w);
    const QImage shot = grid->viewport()->grab().toImage();
    // A cell's background is the colour just inside its corner; its text colour the pixel
    // farthest from the background.
    const auto cellColours = [&](int gridRow, int col) {
        // gridRow counts the heading row, and view rows do not, hence gridRow - 1.
        const QRect r(grid->columnViewportPosition(col), grid->rowViewportPosition(gridRow - 1),
                      grid->columnWidth(col), grid->rowHeight(gridRow - 1));
        const QColor background = shot.pixelColor(r.left() + 2, r.top() + 2);
        QColor text = background;
        // The text colour is the pixel that contrasts most with the background. If no pixel beats
        // the background itself, the text colour stays equal to the background and the contrast
        // check fails.
        for (int x = r.left() + 2; x < r.right() - 1; ++x)
            for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
                if (contrast(shot.pixelColor(x, y), background) > contrast(text, background))
                    text = shot.pixelColor(x, y);
        return std::pair{background, text};
    };
    for (int col : {0, 1, 2}) {
        const auto [chosenBack, chosenText] = cellColours(2, col);
        const auto [otherBack, otherText] = cellColours(1, col);
        // 3.0 and 4.5 are the WCAG AA minimum ratios for non-text contrast and for normal text.
        QVERIFY2(contrast(chosenBack, otherBack) >= 3.0,
                 qPrintable(QStringLiteral("column %1: chosen %2 against %3")
                                .arg(col)
                                .arg(chosenBack.name(), otherBack.name())));
        QVERIFY2(contrast(chosenText, chosenBack) >= 4.5,
                 qPrintable(QStringLiteral("column %1: text %2 on %3")
                                .arg(col)
                                .arg(chosenText.name(), chosenBack.name())));
    }
}

void TestDirectoryWindow::deleteAfterSearchDeletesTheRowFound()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"3", "Gad", "C"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    // Avi is chosen first; the search for "Bo" must move the choice, so that delete names Boaz and
    // not Avi.
    kit::chooseRow(w, 1);
    QTest::keyClicks(kit::lineEdit(w, QStringLiteral("Text1")), QStringLiteral("Bo"));
    MsgResponder msg;
    msg.queue(MsgResponder::PressOK);
    kit::button(w, QStringLiteral("cmdDelData"))->click();
    QCOMPARE(msg.texts(), QStringList({questionFor("2", "Boaz")}));
    // Only Boaz is removed.
    QCOMPARE(ts.rows(QStringLiteral("stations")), QList<QStringList>({{"1", "Avi", "A"}, {"3", "Gad", "C"}}));
}

void TestDirectoryWindow::listKeepsSortAndChoice_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosenName"); // afterwards; empty: no row chosen
    // "Name 40" is chosen in the list sorted by name, descending.
    QTest::newRow("add") << "add"
                         << "Name 41a";
    QTest::newRow("edit saved") << "edit"
                                << "Name 40x";
    QTest::newRow("edit cancelled") << "edit cancelled"
                                    << "Name 40";
    // After a completed delete, nothing is chosen.
    QTest::newRow("delete done") << "delete"
                                 << "";
    QTest::newRow("delete cancelled") << "delete cancelled"
                                      << "Name 40";
    QTest::newRow("another program's change") << "other program"
                                              << "Name 40";
}

void TestDirectoryWindow::listKeepsSortAndChoice()
{
    QFETCH(QString, action);
    QFETCH(QString, chosenName);
    TempStore ts;
    insertEightyNames(ts);
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    kit::clickHeading(w, 1);
    kit::clickHeading(w, 1); // by name, descending
    QCOMPARE(kit::column(w, 1).first(), QStringLiteral("Name 80"));
    // indexOf counts data rows only, so 1 is added to get the grid row. In descending order "Name
    // 40" is at index 40, which is grid row 41.
    const int row40 = int(kit::column(w, 1).indexOf(QStringLiteral("Name 40"))) + 1;
    kit::chooseRow(w, row40);
    QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), QStringLiteral("Name 40"));

    MsgResponder msg;
    if (action == QLatin1String("add")) {
        auto seen = kit::whenShown<AddRecordDialog>([](AddRecordDialog* d) {
            // Number 200 is not among the 1..80 already in the store.
            kit::type(kit::lineEdit(d, QStringLiteral("txtInput")), QStringLiteral("200"));
            kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Name 41a"));
            kit::button(d, QStringLiteral("cmdOK"))->click();
        });
        kit::button(w, QStringLiteral("cmdAddData"))->click();
        QVERIFY(*seen);
    } else if (action.startsWith(QLatin1String("edit"))) {
        const bool save = action == QLatin1String("edit");
        auto seen = kit::whenShown<EditRecordDialog>([save](EditRecordDialog* d) {
            // Selects the old name so that the typed text replaces it.
            kit::lineEdit(d, QStringLiteral("txtName"))->selectAll();
            kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Name 40x"));
            kit::button(d, save ? QStringLiteral("cmdOK") : QStringLiteral("cmdQuit"))->click();
        });
        kit::button(w, QStringLiteral("cmdEditData"))->click();
        QVERIFY(*seen);
    } else if (action.startsWith(QLatin1String("delete"))) {
        msg.queue(action == QLatin1String("delete") ? MsgResponder::PressOK : MsgResponder::PressCancel);
        kit::button(w, QStringLiteral("cmdDelData"))->click();
    } else {
        ts.insert(QStringLiteral("stations"), {{"300", "Name 00", "G"}});
        w.fillList(); // as bringing the window to the front does
    }

    // Still sorted by name, descending.
    QStringList expected = kit::column(w, 1);
    std::sort(expected.begin(), expected.end(), std::greater<>());
    QCOMPARE(kit::column(w, 1), expected);
    // "Name 40" is gone only after a completed delete or a saved rename.
    QCOMPARE(kit::column(w, 1).contains(QStringLiteral("Name 40")),
             action != QLatin1String("delete") && action != QLatin1String("edit"));
    if (chosenName.isEmpty()) {
        QCOMPARE(w.chosenRow(), 0);
    } else {
        QVERIFY(w.chosenRow() > 0);
        QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), chosenName);
        // And in view.
        const GridView* grid = kit::grid(w);
        // The model row is chosenRow() - 1, because the model has no heading row.
        const QRect cell = grid->visualRect(grid->model()->index(w.chosenRow() - 1, 1));
        // With 80 rows, row 41 may lie below the visible area, so the window has to scroll the
        // chosen row into view.
        QVERIFY(grid->viewport()->rect().contains(cell));
    }
}

void TestDirectoryWindow::failedFillKeepsLastRowsAndFillsOnNextAction()
{
    SKIP_ON_SERVER("another program locks the file");
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Boaz", "B"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 2);
    // Another program holds the file locked while writing to it.
    ts.fileOther().exec("BEGIN EXCLUSIVE");
    ts.fileOther().exec("INSERT INTO stations VALUES ('3', 'Gad', 'C')");
    MsgResponder msg;
    w.fillList();
    QCOMPARE(msg.texts().size(), 1);
    // The message starts with the readFailed text for an empty error; the store's own error text
    // follows, which is where "locked" comes from.
    QVERIFY2(msg.texts().at(0).startsWith(storemessages::readFailed(StoreError(QString()))),
             qPrintable(msg.texts().at(0)));
    QVERIFY(msg.texts().at(0).contains(QLatin1String("locked")));
    // The failed fill leaves the old rows, the visible grid and the chosen row in place.
    QCOMPARE(kit::column(w, 1), QStringList({"Avi", "Boaz"}));
    QVERIFY(kit::grid(w)->isVisible());
    QCOMPARE(w.chosenRow(), 2);

    // Still locked: edit fills first, fails again, and opens nothing.
    msg.clear();
    auto notSeen = kit::whenShown<EditRecordDialog>([](EditRecordDialog*) {});
    // Edit fills first; while the fill fails, no dialog opens.
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QCOMPARE(msg.texts().size(), 1);
    QVERIFY(msg.texts().at(0).contains(QLatin1String("locked")));
    QVERIFY(!*notSeen);
    QCOMPARE(kit::column(w, 1), QStringList({"Avi", "Boaz"}));

    // Free again: the next action reads the list and edits the chosen record.
    ts.fileOther().exec("COMMIT");
    msg.clear();
    auto seen = kit::whenShown<EditRecordDialog>([](EditRecordDialog* d) {
        // The dialog opens on Boaz, the row that has stayed chosen through both failures.
        QCOMPARE(kit::lineEdit(d, QStringLiteral("txtName"))->text(), QStringLiteral("Boaz"));
        kit::button(d, QStringLiteral("cmdQuit"))->click();
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    QVERIFY(msg.texts().isEmpty());
    QCOMPARE(kit::column(w, 1), QStringList({"Avi", "Boaz", "Gad"}));
}

void TestDirectoryWindow::failedFirstFillNeverClaimsAnEmptyList()
{
    SKIP_ON_SERVER("another program locks the file");
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
    // Locked before the window is created, so the very first fill fails.
    ts.fileOther().exec("BEGIN EXCLUSIVE");
    ts.fileOther().exec("INSERT INTO stations VALUES ('2', 'Boaz', 'B')");
    MsgResponder msg;
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    QCOMPARE(msg.texts().size(), 1);
    QVERIFY(msg.texts().at(0).contains(QLatin1String("locked")));
    // The print of an unread list tries again rather than calling the list empty.
    msg.clear();
    // With no rows ever read, print reads again instead of reporting an empty list.
    w.printList();
    QCOMPARE(msg.texts().size(), 1);
    QVERIFY(msg.texts().at(0) != empty);
    QVERIFY(msg.texts().at(0).contains(QLatin1String("locked")));

    ts.fileOther().exec("COMMIT");
    msg.clear();
    // Typing in the search box triggers a fill that now succeeds. Both records are read, but only
    // Boaz matches "Bo", and the search chooses it.
    QTest::keyClicks(kit::lineEdit(w, QStringLiteral("Text1")), QStringLiteral("Bo"));
    QVERIFY(msg.texts().isEmpty());
    QCOMPARE(kit::rowsRead(w), 2); // both records read
    QCOMPARE(kit::column(w, 1), QStringList({"Boaz"}));
    QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), QStringLiteral("Boaz"));
}

void TestDirectoryWindow::failedSwitchKeepsTheListShown()
{
    SKIP_ON_SERVER("another program locks the file");
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}});
    ts.insert(QStringLiteral("lines"), {{"7", "Line", "L"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 1);
    ts.fileOther().exec("BEGIN EXCLUSIVE");
    ts.fileOther().exec("INSERT INTO lines VALUES ('8', 'Other', 'L')");
    MsgResponder msg;
    // The switch to the lines list fails, because the lines table is read while it is locked.
    kit::listButton(w, 1)->click();
    QCOMPARE(msg.texts().size(), 1);
    QVERIFY(w.lastFillFailed());
    // The extensions are still shown, and the window says so.
    QCOMPARE(w.shownTable(), schema::Table::Extensions);
    QCOMPARE(kit::grid(w)->textMatrix(0, 0), QStringLiteral("שלוחה מס"));
    QCOMPARE(backgroundOf(kit::listButton(w, 0)), QColor(255, 192, 128));
    QCOMPARE(kit::column(w, 1), QStringList({"Avi"}));
    // The choice made in the extensions list survives the failed switch.
    QCOMPARE(w.chosenRow(), 1);

    ts.fileOther().exec("COMMIT");
    kit::listButton(w, 1)->click();
    QVERIFY(!w.lastFillFailed());
    QCOMPARE(w.shownTable(), schema::Table::OutsideLines);
    QCOMPARE(kit::column(w, 1), QStringList({"Line", "Other"}));
}

// main() runs the private slots in their order of declaration; the two slots defined below are
// declared in the class like the others.
QTEST_MAIN(TestDirectoryWindow)
#include "test_directory_window.moc"

void TestDirectoryWindow::listFollowsAnotherDesk()
{
    // Skipped unless the store runs on the database server.
    if (!TempStore::serverRun())
        QSKIP("only the database server tells of another desk's changes");
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"3", "Gad", "C"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::clickHeading(w, 1);
    kit::clickHeading(w, 1); // names descending: Gad, Boaz, Avi
    kit::chooseRow(w, 2);
    QCOMPARE(kit::column(w, 1), (QStringList{"Gad", "Boaz", "Avi"}));
    // Taken after sorting, so that the check below counts only refills caused by another desk.
    const int fills = w.fillCount();

    // Another desk adds, renames and deletes; each reaches the open list on its own.
    ts.execOther(QStringLiteral("INSERT INTO stations VALUES ('4', 'Dan', 'D')"));
    // Polls for up to 1000 ms while the event loop runs, so the change notice can arrive and
    // refill the list.
    QTRY_COMPARE_WITH_TIMEOUT(kit::column(w, 1), (QStringList{"Gad", "Dan", "Boaz", "Avi"}), 1000);
    // Boaz stays chosen even though Dan's row pushed it from grid row 2 to row 3.
    QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), QStringLiteral("Boaz"));
    // Deletes Gad, number 3.
    ts.execOther(QStringLiteral("DELETE FROM stations WHERE data_number = '3'"));
    QTRY_COMPARE_WITH_TIMEOUT(kit::column(w, 1), (QStringList{"Dan", "Boaz", "Avi"}), 1000);
    QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), QStringLiteral("Boaz"));
    // A change of the other list leaves this one alone; this window's own add is not news.
    ts.execOther(QStringLiteral("INSERT INTO lines VALUES ('9', 'Line', 'L')"));
    const int afterOthers = w.fillCount();
    // A 300 ms wait gives any notice time to arrive; an unchanged fill count means the change of
    // the lines table caused no refill.
    QTest::qWait(300);
    QCOMPARE(w.fillCount(), afterOthers);
    // The insert and the delete each caused at least one refill.
    QVERIFY(afterOthers >= fills + 2);
    ts.db().insert(schema::Table::Extensions, {"5", "Eli", "E"});
    QTest::qWait(300);
    QCOMPARE(w.fillCount(), afterOthers);
}

void TestDirectoryWindow::editDialogOpenWhileAnotherDeskChangesTheRecord()
{
    if (!TempStore::serverRun())
        QSKIP("only the database server tells of another desk's changes");
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Boaz", "B"}});
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 2);
    MsgResponder msg;
    msg.queue(MsgResponder::PressOK);
    bool stayedOpen = true;
    auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        // The other desk renames Boaz while the edit dialog is open.
        ts.execOther(QStringLiteral("UPDATE stations SET data_name = 'Theirs' WHERE data_number = '2'"));
        // The news arrives while the dialog is open: the list waits for it to close.
        QTest::qWait(400);
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Mine"));
        kit::button(d, QStringLiteral("cmdOK"))->click();
        // If OK left the dialog open, reject closes it so that the click on the edit button can
        // return.
        stayedOpen = d->isVisible();
        if (stayedOpen)
            d->reject();
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    // OK found the record changed: nothing written, the list-changed message shown.
    QCOMPARE(ts.rows(QStringLiteral("stations")),
             (QList<QStringList>{{"1", "Avi", "A"}, {"2", "Theirs", "B"}}));
    // The only message shown is listChanged; no other error appears.
    QCOMPARE(msg.texts(), QStringList{storemessages::listChanged()});
    // Once the dialog has closed, the list refills with the other desk's name.
    QTRY_COMPARE_WITH_TIMEOUT(kit::column(w, 1), (QStringList{"Avi", "Theirs"}), 1000);
    Q_UNUSED(stayedOpen);
}
