// Values in their reading order on screen, judged by the grabbed images of the real windows:
// a telephone number with a leading "+" keeps the "+" on the left of its digits in the phone
// book's detail label and in a right-to-left grid cell, alone or inside a Hebrew text, and a
// Hebrew note starts at the right edge of the phone book dialog's note box.

#include "tests/phonebook/BookTestKit.h"
#include "widgets/FlexGrid.h"

#include <QtTest>

namespace
{
bool inked(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The top row of ink of each glyph (each run of inked columns), from left to right, inside area.
QList<int> glyphTops(const QImage& image, const QRect& area)
{
    QList<int> tops;
    int top = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        int columnTop = -1;
        for (int y = area.top(); y <= area.bottom() && columnTop < 0; ++y) {
            if (inked(image.pixel(x, y)))
                columnTop = y;
        }
        if (columnTop >= 0) {
            top = top < 0 ? columnTop : std::min(top, columnTop);
        } else if (top >= 0) {
            tops.append(top);
            top = -1;
        }
    }
    if (top >= 0)
        tops.append(top);
    return tops;
}

// True when the "+" of a number such as "+972-52-1112222" is the leftmost glyph: a "+" does not
// reach as high as the digits, so the first glyph's top lies below the last one's.
bool plusOnTheLeft(const QImage& image, const QRect& area)
{
    const QList<int> tops = glyphTops(image, area);
    if (tops.size() < 5)
        qFatal("too few glyphs (%d) to judge the order", int(tops.size()));
    return tops.first() > tops.last() + 1;
}

// True when the leftmost glyph inside area is lower than the one after it: a "+" in front of
// the digits of "+972-52-1112222", rather than its first digit.
bool leftmostGlyphIsPlus(const QImage& image, const QRect& area)
{
    const QList<int> tops = glyphTops(image, area);
    if (tops.size() < 5)
        qFatal("too few glyphs (%d) to judge the order", int(tops.size()));
    return tops.at(0) > tops.at(1) + 1;
}

// A grid of one row in a right-to-left window, its columns as wide as given (in twips).
struct RightToLeftGrid {
    QWidget host;
    FlexGrid* grid = new FlexGrid(&host);

    explicit RightToLeftGrid(const QList<int>& colTwips)
    {
        host.setLayoutDirection(Qt::RightToLeft);
        grid->setGeometry(0, 0, 500, 200);
        grid->setCols(int(colTwips.size()));
        grid->setRows(1);
        for (int c = 0; c < colTwips.size(); ++c)
            grid->setColWidthTwips(c, colTwips.at(c));
    }
    // Adds the row (cells split by tabs) and shows the window; false when it never showed.
    bool show(const QString& row)
    {
        grid->addItem(row);
        host.resize(520, 220);
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }
    // The inside of the row's cell in a column (grid row 1: row 0 is the heading).
    QRect cellBox(int col) const
    {
        return grid->visualRect(grid->model()->index(0, col)).adjusted(3, 3, -3, -3);
    }
    QImage image() const { return grid->viewport()->grab().toImage(); }
};

// The share of a box's ink that lies in its right half.
double inkOnTheRight(const QImage& image)
{
    qint64 left = 0, right = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (inked(image.pixel(x, y)))
                (x < image.width() / 2 ? left : right)++;
    return left + right == 0 ? 0 : double(right) / double(left + right);
}
} // namespace

class TestValuesInOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    void numberInDetailLabel_data();
    void numberInDetailLabel();
    void numberInGridCell();
    void numberInsideHebrewText();
    void hebrewNoteStartsOnTheRight();
};

void TestValuesInOrder::numberInDetailLabel_data()
{
    QTest::addColumn<int>("label");
    QTest::newRow("telephone 1") << 0;
    QTest::newRow("telephone 2") << 1;
}

void TestValuesInOrder::numberInDetailLabel()
{
    QFETCH(int, label);
    const QString number = QStringLiteral("+972-52-1112222");
    bookkit::Book b({{QStringLiteral("דנה"), number, number, QString(), QString(), QString()}});
    QVERIFY(QTest::qWaitForWindowExposed(&b.host));
    bookkit::clickRow(b.w(), 0);
    QLabel* value = bookkit::detailValue(b.w(), label);
    QCOMPARE(value->text(), number);
    const QImage shown = value->grab().toImage();
    QVERIFY(plusOnTheLeft(shown, shown.rect().adjusted(3, 3, -3, -3)));
    // The label keeps its side: the number sits at its right edge, as Hebrew text would.
    QVERIFY(inkOnTheRight(shown) > 0.7);
}

void TestValuesInOrder::numberInGridCell()
{
    RightToLeftGrid g({3600, 3000});
    g.grid->setColAlignment(0, Qt::AlignCenter);
    QVERIFY(g.show(QStringLiteral("+972-52-1112222\tדנה לוי")));
    const QRect box = g.cellBox(0);
    QVERIFY(box.width() > 100);
    QVERIFY(plusOnTheLeft(g.image(), box));
}

void TestValuesInOrder::numberInsideHebrewText()
{
    // A name with a number in it: the number reads left to right after the Hebrew word, in
    // the grid and in the phone book's detail label.
    const QString value = QStringLiteral("דנה +972-52-1112222");
    RightToLeftGrid g({6000});
    QVERIFY(g.show(value));
    QVERIFY(leftmostGlyphIsPlus(g.image(), g.cellBox(0)));

    bookkit::Book b({{QStringLiteral("דנה"), QString(), QString(), QString(), QString(), value}});
    QVERIFY(QTest::qWaitForWindowExposed(&b.host));
    bookkit::clickRow(b.w(), 0);
    QLabel* note = bookkit::detailValue(b.w(), 4);
    const QImage shown = note->grab().toImage();
    QVERIFY(leftmostGlyphIsPlus(shown, shown.rect().adjusted(3, 3, -3, -3)));
}

void TestValuesInOrder::hebrewNoteStartsOnTheRight()
{
    bookkit::Book b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.host));
    double share = 0;
    const bookkit::DialogRun run =
        bookkit::runDialog(bookkit::button(b.w(), "cmdAddData"), [&](BookEntryDialog& d) {
            NoteEdit* note = bookkit::noteBox(d);
            note->setText(QStringLiteral("לא לפני תשע"));
            QTest::qWait(50); // laid out and painted
            share = inkOnTheRight(note->viewport()->grab().toImage());
        });
    QVERIFY(run.shown);
    QVERIFY2(share > 0.9, qPrintable(QString::number(share)));
}

QTEST_MAIN(TestValuesInOrder)
#include "test_values_in_order.moc"
