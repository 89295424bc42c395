// The guide's fixed reference tables on the real guide window: the letter-entry table with its
// toggle button, the buttons table of the system telephone, and the programmable-button panel
// with its feature codes.
#include "GuideKit.h"
#include "guide/ReferenceTables.h"
#include "widgets/Twips.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace guidekit;
using guide::starKeyFontFamily;
using guide::starKeyFontInstalled;

namespace
{

// Expected colours, compared to what the grids report with QColor equality. A cell painted in a
// shade one step off fails the comparison.
const QColor lightBlue(192, 192, 255);
const QColor grey(196, 196, 196);
const QColor red(255, 0, 0);
const QColor black(0, 0, 0);
// Multi-line cells in the buttons table keep their lines joined by CR LF. buttonCells joins its
// expected lines with this and swaps it for a plain newline before measuring.
const QString crlf = QStringLiteral("\r\n");

// Grid row 0 is the header, whose colour comes from the horizontal header data. Body rows sit one
// lower in the model, so grid row 5, column 3 is read from model index (4, 3).
QColor background(const FlexGrid& g, int row, int col)
{
    if (row == 0)
        return g.gridModel()->headerData(col, Qt::Horizontal, Qt::BackgroundRole).value<QColor>();
    return g.gridModel()->data(g.gridModel()->index(row - 1, col), Qt::BackgroundRole).value<QColor>();
}

// Saves a picture of the guide window when KVR_SHOTS_DIR names a folder.
void shoot(QWidget* w, const QString& name)
{
    // With the variable unset or empty, nothing is saved. The result of save() is not checked, so
    // a folder that cannot be written to does not fail the test.
    const QString dir = qEnvironmentVariable("KVR_SHOTS_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name));
}

} // namespace

// One guide window is shared by every slot. Qt Test runs the slots in declaration order, so the
// chosen telephone, the open screen and the letter button's state carry from one slot into the
// next. Each slot that needs a telephone or screen therefore picks it itself.
class TestReferenceTables : public QObject
{
    Q_OBJECT
private:
    // Owned here and reset in cleanupTestCase, so the window is destroyed while the application
    // made by QTEST_MAIN still exists.
    std::unique_ptr<GuideWindow> guide;

private Q_SLOTS:
    void initTestCase()
    {
        guide = std::make_unique<GuideWindow>();
        // What the main window does once at start-up.
        guide->fillReferenceTables();
        // Checked before show(), so the title is the one left by fillReferenceTables alone.
        QCOMPARE(titleLabel(guide.get())->text(),
                 QStringLiteral("תכנות לחיצים")); // until the guide is brought up
        guide->show();
        // Exposed rather than active: the checks need laid-out geometry, visibility and scroll
        // ranges, not keyboard focus.
        QVERIFY(QTest::qWaitForWindowExposed(guide.get()));
    }
    void cleanupTestCase() { guide.reset(); }

    // Each xxx_data slot supplies rows to the slot declared right after it.
    void letterTableShape();
    void letterCells_data();
    void letterCells();
    void letterCellFonts();
    void letterTableToggle();

    void buttonsTable();
    void buttonCells_data();
    void buttonCells();

    void codesPanel();
    void codeCells_data();
    void codeCells();

    // Builds two windows of its own and leaves the shared guide alone.
    void tablesFilledWhenFirstShownComeOutTheSame();
};

void TestReferenceTables::letterTableShape()
{
    const FlexGrid& g = *letterTable(guide.get());
    // Thirteen grid rows: header row 0 plus twelve key rows, numbered 1 to 12 as letterCells uses
    // them. Ten columns: the key column plus nine character positions.
    QCOMPARE(g.rows(), 13);
    QCOMPARE(g.cols(), 10);
    QCOMPARE(g.colWidthTwips(0), 740);
    for (int c = 1; c < 10; ++c) {
        QCOMPARE(g.colWidthTwips(c), 400);
        QCOMPARE(g.textMatrix(0, c), QString::number(c));
        QCOMPARE(g.gridModel()->cellAlignment(0, c), Qt::AlignHCenter | Qt::AlignVCenter);
    }
    for (int c = 0; c < 10; ++c)
        QCOMPARE(g.gridModel()->colAlignment(c), Qt::AlignHCenter | Qt::AlignVCenter);
    // Header row and key column light blue, the other cells white.
    QCOMPARE(background(g, 0, 4), lightBlue);
    QCOMPARE(background(g, 5, 0), lightBlue);
    QCOMPARE(background(g, 5, 3), QColor(Qt::white));

    // Characters per key: row 1 has four, rows 7 and 9 nine, the others seven.
    const int perRow[13] = {0, 4, 7, 7, 7, 7, 7, 9, 7, 9, 7, 7, 9};
    for (int r = 1; r < 13; ++r) {
        int filled = 0;
        for (int c = 1; c < 10; ++c)
            filled += !g.textMatrix(r, c).isEmpty();
        QCOMPARE(filled, perRow[r]);
    }
}

// Row and column are grid coordinates, header included, as textMatrix takes them.
void TestReferenceTables::letterCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::newRow("key 1") << 1 << 0 << "לחיץ 1";
    QTest::newRow("double quote") << 1 << 3 << "\"";
    QTest::newRow("digit after the marks") << 1 << 4 << "1";
    QTest::newRow("capital C") << 2 << 3 << "C";
    QTest::newRow("small a") << 2 << 4 << "a";
    QTest::newRow("S on key 7") << 7 << 4 << "S";
    QTest::newRow("digit 7 last") << 7 << 9 << "7";
    QTest::newRow("z on key 9") << 9 << 8 << "z";
    QTest::newRow("key 0") << 10 << 0 << "לחיץ 0";
    QTest::newRow("space") << 10 << 1 << "רווח";
    QTest::newRow("apostrophe") << 10 << 4 << "'";
    QTest::newRow("digit 0") << 10 << 7 << "0";
    QTest::newRow("star key") << 11 << 0 << "*";
    QTest::newRow("less than") << 11 << 5 << "<";
    QTest::newRow("star last") << 11 << 7 << "*";
    QTest::newRow("hash key") << 12 << 0 << "#";
    // Built from code points, so the expected euro and pound do not depend on how this source file
    // is encoded.
    QTest::newRow("euro") << 12 << 7 << QString(QChar(0x20AC));
    QTest::newRow("pound") << 12 << 8 << QString(QChar(0x00A3));
    QTest::newRow("hash last") << 12 << 9 << "#";
    // An empty expected text checks that the cell holds nothing at all.
    QTest::newRow("empty after 8") << 8 << 8 << "";
}

void TestReferenceTables::letterCells()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    QCOMPARE(letterTable(guide.get())->textMatrix(row, col), text);
}

void TestReferenceTables::letterCellFonts()
{
    const FlexGridModel& m = *letterTable(guide.get())->gridModel();
    // Row 10 is key 0. Its first character cell is set at 10 points and the next at 12.
    QCOMPARE(m.cellFont(10, 1).pointSizeF(), 10.0);
    QCOMPARE(m.cellFont(10, 2).pointSizeF(), 12.0);
    // Columns 0 and 7 of row 11 are the star key and the last star, the two cells drawn in the
    // star font.
    for (int c : {0, 7}) {
        const QFont f = m.cellFont(11, c);
        // The family name is compared whether or not that face is installed, so the cell always
        // asks for the same family.
        QCOMPARE(f.family(), starKeyFontFamily());
        // Whatever face stands in, it has the star and draws it larger than the plain cells do.
        QVERIFY(QFontMetrics(f).inFontUcs4('*'));
        // Only without the real face: the substitute must then be bold and draw its star taller
        // than the ordinary cell in column 1 of the same row.
        if (!starKeyFontInstalled()) {
            QVERIFY(f.bold());
            QVERIFY(QFontMetrics(f).boundingRect(QLatin1Char('*')).height() >
                    QFontMetrics(m.cellFont(11, 1)).boundingRect(QLatin1Char('*')).height());
        }
    }
    // The other cells of the star row keep the table's ordinary family, the same as a letter row
    // such as row 2.
    QCOMPARE(m.cellFont(11, 1).family(), m.cellFont(2, 1).family());
}

void TestReferenceTables::letterTableToggle()
{
    // The system telephone is chosen first so that showSubject opens that telephone's letter-entry
    // screen.
    systemButton(guide.get())->click();
    guide->showSubject(QStringLiteral("הזנת שמות למספרים בח.מקוצר"));
    QPushButton* button = letterButton(guide.get());
    // On arrival the button shows while the table stays hidden until the button is pressed.
    QVERIFY(button->isVisible());
    QVERIFY(!letterTable(guide.get())->isVisible());

    // A real mouse click, so the checkable button toggles its state and its text follows.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QCOMPARE(button->text(), QStringLiteral("הסתר טבלת אותיות"));
    QVERIFY(letterTable(guide.get())->isVisible());
    QVERIFY(letterCaption(guide.get())->isVisible());
    QCOMPARE(letterCaption(guide.get())->text(), QStringLiteral("מספר הפעמים שיש ללחוץ על הלחיץ"));
    // All thirteen rows are in sight at once.
    QCOMPARE(letterTable(guide.get())->verticalScrollBar()->maximum(), 0);
    // Taken only when KVR_SHOTS_DIR is set. It shows the screen with the table open.
    shoot(guide.get(), QStringLiteral("screenshot-screen-speed-dial-names.png"));

    // A second click unchecks the button and hides both the table and its caption.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isChecked());
    QCOMPARE(button->text(), QStringLiteral("הצג טבלת אותיות"));
    QVERIFY(!letterTable(guide.get())->isVisible());
    QVERIFY(!letterCaption(guide.get())->isVisible());

    // Open again, then another screen: table, caption and button go away.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(letterTable(guide.get())->isVisible());
    // Leaving the screen with the table still open must hide all three widgets.
    guide->showSubject(QStringLiteral("הודעת העדרות"));
    QVERIFY(!button->isVisible());
    QVERIFY(!letterTable(guide.get())->isVisible());
    QVERIFY(!letterCaption(guide.get())->isVisible());
    shoot(guide.get(), QStringLiteral("screenshot-screen-absence-message.png"));
    // This screen is opened only to photograph it.
    guide->showSubject(QStringLiteral("שיחת ועידה"));
    shoot(guide.get(), QStringLiteral("screenshot-screen-conference.png"));
}

void TestReferenceTables::buttonsTable()
{
    // Choosing the system telephone fills the table again each time.
    ordinaryButton(guide.get())->click();
    // Two clicks in a row: the row count of 15 below shows that a second fill replaces the first
    // rather than adding to it.
    systemButton(guide.get())->click();
    systemButton(guide.get())->click();
    guide->showSubject(QStringLiteral("תאור הכפתורים"));
    // The buttons reference panel, not the instruction panel, comes to the front.
    QCOMPARE(guide->frontPanel(), buttonsPanel(guide.get()));
    QCOMPARE(titleLabel(guide.get())->text(),
             QStringLiteral("טלפון חכם 773X -  מכשיר הטלפון - תאור הכפתורים"));

    // Qualified because the slot TestReferenceTables::buttonsTable hides the free function of the
    // same name inside this member.
    FlexGrid& g = *guidekit::buttonsTable(guide.get());
    // Header row plus fourteen button rows. The three column widths add up to 8000 twips.
    QCOMPARE(g.rows(), 15);
    QCOMPARE(g.cols(), 3);
    QCOMPARE(g.colWidthTwips(0), 1300);
    QCOMPARE(g.colWidthTwips(1), 2000);
    QCOMPARE(g.colWidthTwips(2), 4700);
    QCOMPARE(g.gridModel()->colAlignment(1), Qt::AlignHCenter | Qt::AlignVCenter);
    // Left in the mirrored (right-to-left) table: the right edge, where a Hebrew line begins.
    QCOMPARE(g.gridModel()->colAlignment(2), Qt::AlignRight | Qt::AlignVCenter);
    // This header is grey, unlike the light-blue header of the letter table.
    QCOMPARE(background(g, 0, 1), grey);
    QCOMPARE(background(g, 3, 0), QColor(Qt::white)); // no fixed column
    const QString headers[] = {QStringLiteral("הלחצן"), QStringLiteral("שם הלחצן"),
                               QStringLiteral("ייעוד הלחצן")};
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(g.textMatrix(0, c), headers[c]);
        QCOMPARE(g.gridModel()->cellAlignment(0, c), Qt::AlignHCenter | Qt::AlignVCenter);
    }
    for (int r = 1; r < 15; ++r) {
        // The designed height, or taller where the purpose needs another line to show whole.
        QVERIFY(g.rowHeight(r - 1) >= twips::toPx(1035));
        // Each row's picture is the button's own drawing, at its full size.
        const QIcon icon =
            g.gridModel()->data(g.gridModel()->index(r - 1, 0), Qt::DecorationRole).value<QIcon>();
        QVERIFY2(!icon.isNull(), qPrintable(QString::number(r)));
        // Drawn at 83 by 69. The icon must give back exactly that size, not a smaller fitted one.
        const QImage shown = icon.pixmap(QSize(83, 69)).toImage();
        // Grid row r uses resource 100 + r: row 1 reads :/buttons/101.svg and row 14 reads
        // :/buttons/114.svg.
        QImage own(QStringLiteral(":/buttons/%1.svg").arg(100 + r));
        QVERIFY(!own.isNull());
        QCOMPARE(shown.size(), QSize(83, 69));
        // Both images are converted to RGB32 so that only pixel colours are compared, not the
        // image format or alpha layout.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 own.scaled(shown.size()).convertToFormat(QImage::Format_RGB32));
    }
    // An icon size narrower than 83 would shrink the drawings in the cells.
    QVERIFY(g.iconSize().width() >= 83);
    // 14 rows of 69 pixels do not fit in the panel: the table scrolls.
    QVERIFY(g.verticalScrollBar()->maximum() > 0);
    // Taken only when KVR_SHOTS_DIR is set.
    shoot(guide.get(), QStringLiteral("screenshot-buttons.png"));
}

// Each expected cell is a list of lines that buttonCells joins with CR LF.
void TestReferenceTables::buttonCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("pause") << 1 << 1 << QStringList{"PAUSE", "השהיה"};
    // The doubled backslash in the literal leaves one backslash in the cell.
    QTest::newRow("fwd/dnd name") << 2 << 1 << QStringList{"FWD \\ DND", "עקוב אחרי / נא לא להפריע"};
    QTest::newRow("fwd/dnd purpose") << 2 << 2
                                     << QStringList{"משמש לביצוע עקוב אחרי או נא לא להפריע",
                                                    "כאשר מהבהב - מצב עקב אחרי פעיל",
                                                    "כאשר דלוק - מצב נא לא להפריע פעיל"};
    QTest::newRow("auto answer") << 5 << 1 << QStringList{"A ANS\\MUTE", "מענה אוטומטי / השתק"};
    QTest::newRow("auto dial") << 6 << 1 << QStringList{"A DAIL\\STORE", "חיוג אוטומטי / אחסן"};
    QTest::newRow("redial") << 8 << 1 << QStringList{"REDAIL", "חיוג חוזר"};
    QTest::newRow("flash purpose") << 9 << 2
                                   << QStringList{"משמש לניתוק שיחה קיימת ולביצוע שיחה אחרת, ללא ניתוק"};
    QTest::newRow("navigator") << 12 << 1 << QStringList{"לחצן ניווט"};
    QTest::newRow("co line") << 13 << 1 << QStringList{"co", "קו חוץ"};
    QTest::newRow("lamp purpose") << 14 << 2
                                  << QStringList{"מהמהבת בירוק שנכנסת שיחה פנימית",
                                                 "מהמהבת באדום שנכנסת שיחה חיצונית",
                                                 "דלוקה באדום אם ישנה הודעה לשלוחה"};
}

void TestReferenceTables::buttonCells()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QStringList, lines);
    const FlexGrid& g = *guidekit::buttonsTable(guide.get());
    // The cell must hold exactly these lines, separated by CR LF.
    QCOMPARE(g.textMatrix(row, col), lines.join(crlf));
    // A cell of several lines is drawn on several lines: its height grows with them.
    const QFont f = g.gridModel()->cellFont(row, col);
    // The 10000-pixel-wide box stops width from wrapping anything, so the height comes from line
    // breaks alone. CR LF becomes "\n", which QFontMetrics breaks on.
    const QRect drawn =
        QFontMetrics(f).boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::TextWordWrap,
                                     g.textMatrix(row, col).replace(crlf, QStringLiteral("\n")));
    // Three lines, as in "lamp purpose", need at least three font heights.
    QVERIFY(drawn.height() >= lines.size() * QFontMetrics(f).height());
}

void TestReferenceTables::codesPanel()
{
    // Screens come and go; the panel keeps what start-up printed on it.
    ordinaryButton(guide.get())->click();
    guide->showSubject(QStringLiteral("משיכת הודעות"));
    systemButton(guide.get())->click();
    guide->showSubject(QStringLiteral("כריזה"));
    guide->showSubject(QStringLiteral("תכנות לחיצים"));
    // Cast so that both sides of QCOMPARE have the same pointer type.
    QCOMPARE(guide->frontPanel(), static_cast<QWidget*>(programmingPanel(guide.get())));
    QCOMPARE(titleLabel(guide.get())->text(), QStringLiteral("טלפון חכם 773X -  תכנות אישי - תכנות לחיצים"));

    const QList<InstructionPanel::Line>& lines = programmingPanel(guide.get())->lines();
    // The panel holds these eleven lines and nothing after them; the codes follow in their own
    // table.
    QCOMPARE(lines.size(), 11);
    // Each entry pairs a line's text with its colour. An empty QString is a blank line, which
    // still carries black.
    const InstructionPanel::Line expected[] = {
        {QStringLiteral("כל שלוחה יכולה לשנות את תוכן הכפתורים הניתנים לתכנות"), black},
        {QString(), black},
        {QStringLiteral("בכדי להכנס למצב תכנות :"), red},
        {QStringLiteral("• לחץ על כפתור [PROGRAM]"), black},
        {QStringLiteral("• בחר לחיץ אותו אתה רוצה לתכנת והכנס קוד תכונה רצויה (לפי רשימה)"), black},
        {QStringLiteral("• לחץ על כפתור 'שמירה' [AUTO DAIL/STORE]"), black},
        {QStringLiteral("בחר לחיץ נוסף לתכנות"), black},
        {QStringLiteral("או"), black},
        {QStringLiteral("ליציאה לחץ על כפתור [PROGRAM]"), black},
        {QString(), black},
        {QStringLiteral("רשימת תכונות:"), red},
    };
    for (int i = 0; i < 11; ++i)
        QCOMPARE(lines.at(i), expected[i]);
    // After printing red headings, the panel's current colour must end on black.
    QCOMPARE(programmingPanel(guide.get())->textColour(), black);

    const FlexGrid& g = *codesTable(guide.get());
    // Header row plus seven feature codes.
    QCOMPARE(g.rows(), 8);
    QCOMPARE(g.cols(), 2);
    QCOMPARE(g.colWidthTwips(0), 3000);
    QCOMPARE(g.colWidthTwips(1), 5000);
    for (int c = 0; c < 2; ++c) {
        // Body cells are right-aligned. The header overrides this with centring and a bold font.
        QCOMPARE(g.gridModel()->colAlignment(c), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(g.gridModel()->cellAlignment(0, c), Qt::AlignHCenter | Qt::AlignVCenter);
        QVERIFY(g.gridModel()->cellFont(0, c).bold());
        QVERIFY(!g.gridModel()->cellFont(1, c).bold());
        // Header light blue, body white; row 4 stands for the body rows.
        QCOMPARE(background(g, 0, c), lightBlue);
        QCOMPARE(background(g, 4, c), QColor(Qt::white));
    }
    // A maximum of 0 means the table has no scroll range.
    QCOMPARE(g.verticalScrollBar()->maximum(), 0); // all seven codes in sight
    shoot(guide.get(), QStringLiteral("screenshot-codes.png"));
}

// Row 0 is the header, so its texts are checked by the same codeCells slot.
void TestReferenceTables::codeCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("code");
    QTest::newRow("header") << 0 << "תכונה"
                            << "קוד התכונה";
    QTest::newRow("automatic line") << 1 << "בחירת קו אוטומטית"
                                    << "*";
    QTest::newRow("line group") << 2 << "בחירת קו מקבוצה"
                                << "# + מספר הקבוצה";
    QTest::newRow("one line") << 3 << "בחירת קו מסויים"
                              << "0 + מספר הקו";
    QTest::newRow("extension") << 4 << "שלוחה"
                               << "1 + מספר השלוחה";
    QTest::newRow("outside number") << 5 << "חיוג למנוי חוץ"
                                    << "2 + מספר מנוי";
    QTest::newRow("missed calls") << 6 << "לחצן שיחות שלא נענו"
                                  << "6";
    QTest::newRow("call log") << 7 << "דפדוף בנתוני שיחות"
                              << "7";
}

void TestReferenceTables::codeCells()
{
    QFETCH(int, row);
    QFETCH(QString, feature);
    QFETCH(QString, code);
    QCOMPARE(codesTable(guide.get())->textMatrix(row, 0), feature);
    QCOMPARE(codesTable(guide.get())->textMatrix(row, 1), code);
}

namespace
{
// Everything a filled table shows: its texts, fonts and alignments cell by cell, and the
// sizes of its columns and rows.
QStringList tableAsShown(const FlexGrid& g)
{
    // Everything is flattened into strings, so QCOMPARE of two lists reports the first entry that
    // differs.
    QStringList out;
    for (int c = 0; c < g.cols(); ++c)
        out << QStringLiteral("column %1: %2 px").arg(c).arg(g.columnWidth(c));
    // The header's height is listed once, because the header row has no rowHeight of its own.
    out << QStringLiteral("header: %1 px").arg(g.horizontalHeader()->height());
    for (int r = 0; r < g.rows(); ++r) {
        // Grid row 0 is the header, and body row r is model row r - 1.
        if (r > 0)
            out << QStringLiteral("row %1: %2 px").arg(r).arg(g.rowHeight(r - 1));
        for (int c = 0; c < g.cols(); ++c) {
            // A cell with no font role gives an empty QVariant. value<QFont>() then yields a
            // default font whose string can still be compared.
            const QVariant font = r == 0 ? g.model()->headerData(c, Qt::Horizontal, Qt::FontRole)
                                         : g.model()->index(r - 1, c).data(Qt::FontRole);
            const QVariant alignment = r == 0
                                           ? g.model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)
                                           : g.model()->index(r - 1, c).data(Qt::TextAlignmentRole);
            // The two-argument arg fills %3 and %4 in one pass. A missing alignment role reads as
            // 0.
            out << QStringLiteral("%1,%2 %3 | %4 | %5")
                       .arg(r)
                       .arg(c)
                       .arg(g.textMatrix(r, c), font.value<QFont>().toString())
                       .arg(alignment.toInt());
        }
    }
    return out;
}

// Keeps only the texts, dropping each line's colour.
QStringList linesOf(const InstructionPanel& panel)
{
    QStringList out;
    for (const auto& line : panel.lines())
        out << line.text;
    return out;
}
} // namespace

// The main window fills the letter table and the programming panel when each is first brought
// up, after the window is on screen; they must come out as a fill at start makes them.
void TestReferenceTables::tablesFilledWhenFirstShownComeOutTheSame()
{
    GuideWindow atStart;
    // The start-up fill, done before the window is shown, as in initTestCase.
    atStart.fillReferenceTables();
    atStart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&atStart));

    // Built in the mode that defers the reference panels until each is first brought up.
    GuideWindow later(nullptr, GuideWindow::ReferencePanels::WhenFirstShown);
    later.fillReferenceTablesWhenShown();
    // Deferring the fill still leaves the same title as the full start-up fill.
    QCOMPARE(titleLabel(&later)->text(), titleLabel(&atStart)->text());
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    // Nothing measured or written until asked for, and no reference panel made.
    QCOMPARE(letterTable(&later)->textMatrix(1, 0), QString());
    // findChild finds no widget by these object names, so those panels do not exist yet.
    for (const char* panel : {"picTel", "picDemo1", "picButt7636", "picProgB"})
        QVERIFY2(!later.findChild<QWidget*>(QString::fromLatin1(panel)), panel);

    // The buttons and the models, as the start would have left them.
    for (GuideWindow* w : {&atStart, &later})
        w->showSubject(QStringLiteral("תאור הכפתורים"));
    QVERIFY(guidekit::buttonsTable(&later)->isVisible());
    QCOMPARE(tableAsShown(*guidekit::buttonsTable(&later)), tableAsShown(*guidekit::buttonsTable(&atStart)));
    for (GuideWindow* w : {&atStart, &later})
        w->showSubject(QStringLiteral("דגמי מכשירים"));
    QVERIFY(modelsPanel(&later)->isVisible());
    // Labels lblTel0 to lblTel5 must be filled and must match the start-up window's text.
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("lblTel%1").arg(i);
        QVERIFY(!child<QLabel>(&later, name)->text().isEmpty());
        QCOMPARE(child<QLabel>(&later, name)->text(), child<QLabel>(&atStart, name)->text());
    }

    const QString letters = QStringLiteral("הזנת שמות למספרים בח.מקוצר");
    const QString codes = QStringLiteral("תכנות לחיצים");
    for (GuideWindow* w : {&atStart, &later}) {
        w->showSubject(letters);
        // Each window's letter table is opened by a real click on its toggle.
        QTest::mouseClick(letterButton(w), Qt::LeftButton);
        QVERIFY(letterTable(w)->isVisible());
    }
    QCOMPARE(tableAsShown(*letterTable(&later)), tableAsShown(*letterTable(&atStart)));
    // The table must fill the same place, not only hold the same cells.
    QCOMPARE(letterTable(&later)->geometry(), letterTable(&atStart)->geometry());
    // Checked non-empty first, so the equality below is not two empty sheets agreeing.
    QVERIFY(!letterButton(&later)->styleSheet().isEmpty());
    QCOMPARE(letterButton(&later)->styleSheet(), letterButton(&atStart)->styleSheet());
    for (GuideWindow* w : {&atStart, &later}) {
        w->showSubject(codes);
        QVERIFY(codesTable(w)->isVisible());
    }
    // Checked non-empty first, so two empty panels cannot pass the comparison.
    QVERIFY(!linesOf(*programmingPanel(&later)).isEmpty());
    QCOMPARE(linesOf(*programmingPanel(&later)), linesOf(*programmingPanel(&atStart)));
    QCOMPARE(tableAsShown(*codesTable(&later)), tableAsShown(*codesTable(&atStart)));
    QCOMPARE(titleLabel(&later)->text(), titleLabel(&atStart)->text());
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReferenceTables)
#include "test_reference_tables.moc"
