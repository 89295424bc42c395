// The instruction panel that shows and exposes the printed lines, and prints a rendered screen.
#include "guide/InstructionPanel.h"

#include <QAccessible>
#include <QImage>
#include <QScrollBar>
#include <QtTest>

using namespace guide;
using Lines = QList<InstructionPanel::Line>;
Q_DECLARE_METATYPE(Lines)

namespace
{

const QColor R(255, 0, 0);
const QColor B(0, 0, 255);
const QColor K(0, 0, 0);
const QColor G(0, 128, 0); // a colour of no screen row

// The smallest x that is not white on the rows of one printed line.
int leftmostInk(const QImage& img, int top, int bottom)
{
    for (int x = 0; x < img.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (img.pixelColor(x, y) != QColor(Qt::white))
                return x;
    return -1;
}
int rightmostInk(const QImage& img, int top, int bottom)
{
    for (int x = img.width() - 1; x >= 0; --x)
        for (int y = top; y < bottom; ++y)
            if (img.pixelColor(x, y) != QColor(Qt::white))
                return x;
    return -1;
}

// Whether two strips of printed text show the same dark strokes, allowing a pixel of shift
// for sub-pixel placement and a
// quarter of the strokes for anti-aliasing at another sub-pixel offset.
bool sameStrokes(const QImage& a, int ax, const QImage& b, int bx, int w, int h)
{
    auto dark = [](const QImage& img, int x, int y) {
        return x >= 0 && x < img.width() && qGray(img.pixel(x, y)) < 128;
    };
    for (int shift = -1; shift <= 1; ++shift) {
        int differing = 0, strokes = 0;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                const bool da = dark(a, ax + x, y), db = dark(b, bx + x + shift, y);
                strokes += da;
                differing += da != db;
            }
        if (strokes > 10 && differing * 4 < strokes)
            return true;
    }
    return false;
}

} // namespace

class TestInstructionPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Clearing the panel empties it and keeps its colour; new lines start at the top again.
    void panelKeepsLinesAndColour()
    {
        InstructionPanel panel;
        QCOMPARE(panel.textColour(), K);
        panel.setTextColour(R);
        panel.printLine(QStringLiteral("א"));
        panel.setTextColour(B);
        panel.printLine(QString());
        panel.printLine(QStringLiteral("ב"));
        QCOMPARE(panel.lines(), (Lines{{QStringLiteral("א"), R}, {QString(), B}, {QStringLiteral("ב"), B}}));
        panel.clearLines();
        QVERIFY(panel.lines().isEmpty());
        QCOMPARE(panel.textColour(), B);
        panel.printLine(QStringLiteral("ג"));
        QCOMPARE(panel.lines(), (Lines{{QStringLiteral("ג"), B}}));
    }

    // Lines start at the right edge, are cut rather than wrapped, and follow each other
    // without gaps; a blank line leaves its row empty.
    void panelDrawsLinesFromTheRight()
    {
        InstructionPanel panel;
        panel.resize(300, 200);
        panel.printLine(QStringLiteral("שיחה"));
        panel.printLine(QString());
        panel.printLine(QString(200, QChar(0x05D0))); // far wider than the panel
        panel.printLine(QStringLiteral("לחץ 'רמקול' [SP-PHONE]"));
        const QImage img = panel.grab().toImage();
        const int h = panel.lineHeight();

        const int right = rightmostInk(img, 0, h);
        QVERIFY2(right > 300 - 12, qPrintable(QString::number(right)));
        QVERIFY(leftmostInk(img, 0, h) > 150); // a short line stays at the right
        QCOMPARE(leftmostInk(img, h, 2 * h), -1);
        QCOMPARE(leftmostInk(img, 2 * h, 3 * h), 0); // cut at the left edge, not wrapped
        QVERIFY(rightmostInk(img, 2 * h, 3 * h) > 300 - 12);
        // nothing spilled below the last line, down to the scroll bar the wide line brings
        QVERIFY(panel.horizontalScrollBar()->isVisibleTo(&panel));
        QCOMPARE(leftmostInk(img, 4 * h, panel.textArea().bottom() + 1), -1);

        // In a Hebrew line the Latin key name stands at the left end and the Hebrew at the
        // right edge: the mixed line's right end looks like the Hebrew part printed alone, and
        // its left end like the key name printed alone.
        const QImage mixed = img.copy(0, 3 * h, 300, h);
        InstructionPanel hebrewOnly;
        hebrewOnly.resize(300, 200);
        hebrewOnly.printLine(QStringLiteral("לחץ 'רמקול'"));
        const QImage hebrew = hebrewOnly.grab().toImage().copy(0, 0, 300, h);
        QVERIFY(sameStrokes(mixed, 260, hebrew, 260, 40, h));
        InstructionPanel latinOnly;
        latinOnly.resize(300, 200);
        latinOnly.printLine(QStringLiteral("[SP-PHONE]"));
        const QImage latin = latinOnly.grab().toImage().copy(0, 0, 300, h);
        const int mixedLeft = leftmostInk(mixed, 0, h);
        const int latinLeft = leftmostInk(latin, 0, h);
        QVERIFY(mixedLeft > 0 && latinLeft > 0);
        QVERIFY(sameStrokes(mixed, mixedLeft, latin, latinLeft, 30, h));
    }

    // A rendered screen is printed line by line in each line's colour, after what the panel
    // already shows; the screen's end colour stays for the next lines.
    void printsARenderedScreen()
    {
        InstructionPanel panel;
        panel.printLine(QStringLiteral("קודם"));
        panel.setTextColour(G);
        const RenderedScreen screen{
            {{QStringLiteral("כותרת"), R}, {QStringLiteral("• צעד"), K}, {QString(), G}}, B};
        panel.print(screen);
        QCOMPARE(panel.lines(), (Lines{{QStringLiteral("קודם"), K}} + screen.lines));
        QCOMPARE(panel.textColour(), B);
        panel.printLine(QStringLiteral("אחרי"));
        QCOMPARE(panel.lines().last(), (InstructionPanel::Line{QStringLiteral("אחרי"), B}));
    }

    void panelIsReadableByScreenReaders()
    {
        InstructionPanel panel;
        panel.printLine(QStringLiteral("שיחה פנימית:"));
        panel.printLine(QString());
        panel.printLine(QStringLiteral("• חייג 0"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&panel);
        QVERIFY(iface);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        const QString all = QStringLiteral("שיחה פנימית:\n\n• חייג 0");
        QCOMPARE(text->characterCount(), int(all.size()));
        QCOMPARE(text->text(0, text->characterCount()), all);
        panel.clearLines();
        QCOMPARE(text->characterCount(), 0);
    }
};

QTEST_MAIN(TestInstructionPanel)
#include "test_instruction_panel.moc"
