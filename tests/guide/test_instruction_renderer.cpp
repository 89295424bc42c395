// The renderer's line model (kinds, bullets, indents, colours that persist from row to row,
// variants, titles) and the instruction panel that shows and exposes the lines.
#include "guide/InstructionPanel.h"
#include "guide/ScreenRenderer.h"

#include <QAccessible>
#include <QImage>
#include <QtTest>

using namespace screens;
using Lines = QList<InstructionPanel::Line>;
Q_DECLARE_METATYPE(Lines)

namespace
{

const QColor R(255, 0, 0);
const QColor B(0, 0, 255);
const QColor K(0, 0, 0);
const QColor G(0, 128, 0); // a colour no row sets, to see which lines take the current colour

constexpr Variant both = Variant::Both;
constexpr Variant sys = Variant::System;
constexpr Variant ord = Variant::Ordinary;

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

class TestInstructionRenderer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("indent");
        QTest::addColumn<int>("bullet");
        QTest::addColumn<QString>("expected");
        auto k = [](LineKind l) { return int(l); };
        auto b = [](Bullet x) { return int(x); };
        QTest::newRow("step") << k(LineKind::Step) << 0 << b(Bullet::Spaced) << QStringLiteral("• חייג 0");
        QTest::newRow("step, no space")
            << k(LineKind::Step) << 0 << b(Bullet::NoSpace) << QStringLiteral("•חייג 0");
        QTest::newRow("step, double")
            << k(LineKind::Step) << 0 << b(Bullet::Double) << QStringLiteral("•• חייג 0");
        QTest::newRow("step, indented")
            << k(LineKind::Step) << 3 << b(Bullet::Spaced) << QStringLiteral("   • חייג 0");
        QTest::newRow("plain, indented")
            << k(LineKind::Plain) << 2 << b(Bullet::Spaced) << QStringLiteral("  חייג 0");
        QTest::newRow("heading") << k(LineKind::Heading) << 0 << b(Bullet::Spaced)
                                 << QStringLiteral("חייג 0");
        QTest::newRow("note, indented")
            << k(LineKind::Note) << 2 << b(Bullet::Spaced) << QStringLiteral("  חייג 0");
        QTest::newRow("blank ignores its text") << k(LineKind::Blank) << 2 << b(Bullet::Spaced) << QString();
    }

    void rowText()
    {
        QFETCH(int, kind);
        QFETCH(int, indent);
        QFETCH(int, bullet);
        QFETCH(QString, expected);
        const ScreenRow row{both, LineKind(kind), u"חייג 0", indent, Bullet(bullet)};
        QCOMPARE(screens::rowText(row), expected);
    }

    // Headings and notes set their colour and black after them; steps and plain lines take
    // the current colour; a row with its own ink is black again after it.
    void colourPersistsFromRowToRow_data()
    {
        QTest::addColumn<QColor>("start");
        QTest::addColumn<Lines>("expected");
        QTest::addColumn<QColor>("end");
        // The same rows, printed on a panel that starts black and on one that starts green.
        const Lines fromBlack{
            {QStringLiteral("p1"), K}, {QStringLiteral("h"), R},          {QStringLiteral("• s"), K},
            {QStringLiteral("n"), B},  {QStringLiteral("p2"), K},         {QStringLiteral("• red step"), R},
            {QStringLiteral("p3"), K}, {QStringLiteral("blue plain"), B}, {QString(), K},
            {QStringLiteral("h2"), R}};
        Lines fromGreen = fromBlack;
        fromGreen[0].colour = G;
        QTest::newRow("from black") << K << fromBlack << K;
        QTest::newRow("lines before the first change keep the panel's colour") << G << fromGreen << K;
    }

    void colourPersistsFromRowToRow()
    {
        QFETCH(QColor, start);
        QFETCH(Lines, expected);
        QFETCH(QColor, end);
        static const ScreenRow rows[] = {
            {both, LineKind::Plain, u"p1"},
            {both, LineKind::Heading, u"h"},
            {both, LineKind::Step, u"s"},
            {both, LineKind::Note, u"n"},
            {both, LineKind::Plain, u"p2"},
            {both, LineKind::Step, u"red step", 0, Bullet::Spaced, Ink::Red},
            {both, LineKind::Plain, u"p3"},
            {both, LineKind::Plain, u"blue plain", 0, Bullet::Spaced, Ink::Blue},
            {both, LineKind::Blank},
            {both, LineKind::Heading, u"h2"},
        };
        const RenderedScreen r = renderScreen({catBasic, u"t", rows}, true, start);
        QCOMPARE(r.lines, expected);
        QCOMPARE(r.endColour, end);
    }

    void variantsSelectRows()
    {
        static const ScreenRow rows[] = {
            {both, LineKind::Plain, u"a"},
            {sys, LineKind::Plain, u"s"},
            {ord, LineKind::Plain, u"o"},
            {both, LineKind::Plain, u"z"},
        };
        auto texts = [](const RenderedScreen& r) {
            QStringList t;
            for (const auto& l : r.lines)
                t << l.text;
            return t;
        };
        QCOMPARE(texts(renderScreen({catBasic, u"t", rows}, true, K)), QStringList({"a", "s", "z"}));
        QCOMPARE(texts(renderScreen({catBasic, u"t", rows}, false, K)), QStringList({"a", "o", "z"}));
    }

    void titles()
    {
        const ScreenDef joined{catBasic, u"ביצוע שיחה", {}};
        QCOMPARE(screenTitle(joined, QStringLiteral("שלוחה רגילה - ")),
                 QStringLiteral("שלוחה רגילה -  פעולות בסיסיות - ביצוע שיחה"));
        const ScreenDef fixed{{}, u"נתב שיחות", {}, true};
        QCOMPARE(screenTitle(fixed, QStringLiteral("טלפון חכם 773X - ")), QStringLiteral("נתב שיחות"));
    }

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
        QCOMPARE(leftmostInk(img, 4 * h, 200), -1); // nothing spilled below the last line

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

QTEST_MAIN(TestInstructionRenderer)
#include "test_instruction_renderer.moc"
