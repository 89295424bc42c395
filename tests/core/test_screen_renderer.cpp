// The renderer's line model: kinds, bullets, indents, colours that persist from row to row,
// variants and titles, without any window.
#include "core/guide/ScreenRenderer.h"

#include <QtTest>

using namespace guide;
using Lines = QList<PrintedLine>;
// Registers the list type with Qt's meta-type system, so that QTest::addColumn<Lines> and QFETCH
// can carry a whole expected rendering as one data column.
Q_DECLARE_METATYPE(Lines)

namespace
{

// Expected colours of rendered lines, as the data below uses them: headings and rows with Red ink
// come out R, notes and rows with Blue ink come out B, and K is black.
const QColor R(255, 0, 0);
const QColor B(0, 0, 255);
const QColor K(0, 0, 0);
const QColor G(0, 128, 0); // a colour no row sets, to see which lines take the current colour

// Short names for the variant each row is tagged with; the variants test shows a Both row is kept
// for either telephone, while a System or Ordinary row is kept only for its own telephone.
constexpr Variant both = Variant::Both;
constexpr Variant sys = Variant::System;
constexpr Variant ord = Variant::Ordinary;

} // namespace

class TestScreenRenderer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowText_data()
    {
        // Kind and bullet travel as plain ints because the data rows are built from the enums
        // through the k and b lambdas, and rowText casts them back.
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
        // Blank rows give an empty text even with an indent of 2 and a bullet set.
        QTest::newRow("blank ignores its text") << k(LineKind::Blank) << 2 << b(Bullet::Spaced) << QString();
    }

    void rowText()
    {
        QFETCH(int, kind);
        QFETCH(int, indent);
        QFETCH(int, bullet);
        QFETCH(QString, expected);
        // Every case renders the same text; only kind, indent and bullet change, in the
        // aggregate's field order: variant, kind, text, indent, bullet.
        const ScreenRow row{both, LineKind(kind), u"חייג 0", indent, Bullet(bullet)};
        QCOMPARE(guide::rowText(row), expected);
    }

    // Headings and notes set their colour and black after them; steps and plain lines take
    // the current colour; a row with its own ink is black again after it.
    void colourPersistsFromRowToRow_data()
    {
        // The colour the panel starts in, the lines expected from the fixed rows below, and the
        // colour left current after the last row.
        QTest::addColumn<QColor>("start");
        QTest::addColumn<Lines>("expected");
        QTest::addColumn<QColor>("end");
        // The same rows, printed on a panel that starts black and on one that starts green.
        const Lines fromBlack{
            {QStringLiteral("p1"), K}, {QStringLiteral("h"), R},          {QStringLiteral("• s"), K},
            {QStringLiteral("n"), B},  {QStringLiteral("p2"), K},         {QStringLiteral("• red step"), R},
            {QStringLiteral("p3"), K}, {QStringLiteral("blue plain"), B}, {QString(), K},
            {QStringLiteral("h2"), R}};
        // Only "p1" differs, because it comes before the first heading. Tracing the rows: h sets R
        // and then black, so s is K; n sets B and then black, so p2 is K; the red step is R and
        // black follows; blue plain is B; the blank is K; h2 is R and leaves black, so the end
        // colour is K.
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
        // The ScreenDef is category, title and rows; the telephone picks variants and start is the
        // colour current before the first row.
        const RenderedScreen r = renderScreen({catBasic, u"t", rows}, Telephone::System, start);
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
        // For System the Ordinary row "o" is dropped and the Both rows keep their order around
        // "s"; for Ordinary it is the other way round.
        QCOMPARE(texts(renderScreen({catBasic, u"t", rows}, Telephone::System, K)),
                 QStringList({"a", "s", "z"}));
        QCOMPARE(texts(renderScreen({catBasic, u"t", rows}, Telephone::Ordinary, K)),
                 QStringList({"a", "o", "z"}));
    }

    void titles()
    {
        // Not fixed: the expected title is the phone prefix, then the category's text and " - "
        // and the screen title; the prefix's trailing space and the space before the category give
        // two spaces.
        const ScreenDef joined{catBasic, u"ביצוע שיחה", {}};
        QCOMPARE(screenTitle(joined, QStringLiteral("שלוחה רגילה - ")),
                 QStringLiteral("שלוחה רגילה -  פעולות בסיסיות - ביצוע שיחה"));
        // With the fourth field true and no category, the screen title is used as it stands and
        // the phone prefix is dropped.
        const ScreenDef fixed{{}, u"נתב שיחות", {}, true};
        QCOMPARE(screenTitle(fixed, QStringLiteral("טלפון חכם 773X - ")), QStringLiteral("נתב שיחות"));
    }

    void phoneTitles()
    {
        // Each prefix ends in " - ", ready to have the rest of a title appended, as screenTitle
        // does above.
        QCOMPARE(phoneTitle(Telephone::System), QStringLiteral("טלפון חכם 773X - "));
        QCOMPARE(phoneTitle(Telephone::Ordinary), QStringLiteral("שלוחה רגילה - "));
    }
};

QTEST_GUILESS_MAIN(TestScreenRenderer)
#include "test_screen_renderer.moc"
