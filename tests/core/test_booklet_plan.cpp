// The booklet's page plan, without any window: sections stay whole on one page when they fit,
// a longer one starts on a fresh page and goes on over the next, the contents take as many
// pages as their entries need and name the page on which each section begins; and what the
// guide's booklet holds for each telephone type.

#include "core/guide/BookletContent.h"
#include "core/guide/FeatureTree.h"
#include "core/printing/BookletPlan.h"
#include "core/printing/ReportPlan.h"

#include <QSet>
#include <QtTest>

using namespace booklet;

namespace
{

// A small page: 1000 twips of content, titles of 100, 50 between sections, nine contents
// entries to a page.
Geometry smallPage()
{
    Geometry g;
    g.contentTop = 0;
    g.contentBottom = 1000;
    g.blockTitleTwips = 100;
    g.blockGapTwips = 50;
    g.contentsHeadingTwips = 100;
    g.contentsEntryTwips = 100;
    return g;
}

QList<Block> blocksOf(const QList<QList<int>>& heights)
{
    QList<Block> blocks;
    for (const QList<int>& rows : heights)
        blocks.append({QStringLiteral("block %1").arg(blocks.size()), rows});
    return blocks;
}

// "block[first,end)@top", "~" for a continued part; pages joined by " | ".
QString describe(const Plan& plan)
{
    QStringList pages;
    for (const Page& page : plan.pages) {
        if (page.kind != PageKind::Body)
            continue;
        QStringList parts;
        for (const Part& p : page.parts)
            parts.append(QStringLiteral("%1[%2,%3)@%4%5")
                             .arg(p.block)
                             .arg(p.firstRow)
                             .arg(p.firstRow + p.rowCount)
                             .arg(p.top)
                             .arg(p.continued ? QStringLiteral("~") : QString()));
        pages.append(parts.join(QLatin1Char(' ')));
    }
    return pages.join(QStringLiteral(" | "));
}

} // namespace

class TestBookletPlan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bodyLayout_data();
    void bodyLayout();
    void contentsAndPageNumbers();
    void partsFitTheirPage();
    void fitScale_data();
    void fitScale();
    void guideSections_data();
    void guideSections();
};

void TestBookletPlan::bodyLayout_data()
{
    QTest::addColumn<QList<QList<int>>>("heights");
    QTest::addColumn<QString>("layout");
    QTest::newRow("two short sections share a page")
        << QList<QList<int>>{{100, 100}, {100}} << QStringLiteral("0[0,2)@0 1[0,1)@350");
    QTest::newRow("exactly full") << QList<QList<int>>{{200, 200}, {350}}
                                  << QStringLiteral("0[0,2)@0 1[0,1)@550");
    QTest::newRow("one that does not fit moves whole to the next page")
        << QList<QList<int>>{{400, 400}, {300, 300}} << QStringLiteral("0[0,2)@0 | 1[0,2)@0");
    QTest::newRow("longer than a page: a fresh page, then continued")
        << QList<QList<int>>{{300}, {400, 400, 400}} << QStringLiteral("0[0,1)@0 | 1[0,2)@0 | 1[2,3)@0~");
    QTest::newRow("the next section follows the end of a long one")
        << QList<QList<int>>{{400, 400, 400}, {100}} << QStringLiteral("0[0,2)@0 | 0[2,3)@0~ 1[0,1)@550");
    QTest::newRow("a row taller than a page still gets a page")
        << QList<QList<int>>{{100}, {1200}, {100}} << QStringLiteral("0[0,1)@0 | 1[0,1)@0 | 2[0,1)@0");
    QTest::newRow("a title alone") << QList<QList<int>>{{}, {}} << QStringLiteral("0[0,0)@0 1[0,0)@150");
}

void TestBookletPlan::bodyLayout()
{
    QFETCH(QList<QList<int>>, heights);
    QFETCH(QString, layout);
    const Plan plan = planBody(blocksOf(heights), smallPage());
    QCOMPARE(describe(plan), layout);
    // Pages are numbered on from 1, and each section's page is the one its first part is on.
    for (int i = 0; i < plan.pages.size(); ++i)
        QCOMPARE(plan.pages.at(i).number, i + 1);
    for (const Page& page : plan.pages)
        for (const Part& part : page.parts)
            if (!part.continued)
                QCOMPARE(plan.blockPage.at(part.block), page.number);
}

void TestBookletPlan::contentsAndPageNumbers()
{
    // Twenty sections of one row: nine entries to a contents page make three contents pages;
    // the sections (200 twips each, 250 with the gap) go four to a page from page 5.
    const QList<Block> blocks = blocksOf(QList<QList<int>>(20, QList<int>{100}));
    const Plan plan = planBooklet(blocks, smallPage());
    QCOMPARE(plan.pages.size(), 1 + 3 + 5);
    QCOMPARE(plan.pages.at(0).kind, PageKind::Title);
    QList<int> entries;
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(plan.pages.at(i).kind, PageKind::Contents);
        QCOMPARE(plan.pages.at(i).firstEntry, (i - 1) * 9);
        entries.append(plan.pages.at(i).entryCount);
    }
    QCOMPARE(entries, (QList<int>{9, 9, 2}));
    for (int b = 0; b < blocks.size(); ++b)
        QCOMPARE(plan.blockPage.at(b), 5 + b / 4);
    QCOMPARE(plan.pages.constLast().number, 9);
}

void TestBookletPlan::partsFitTheirPage()
{
    // The guide's own sections on the real page design: no part runs past the content area
    // unless it is a single row, and every row of every section is placed exactly once.
    const Geometry g;
    for (guide::Telephone t : {guide::Telephone::System, guide::Telephone::Ordinary}) {
        QList<Block> blocks;
        for (const guide::BookletSection& s : guide::bookletSections(t))
            blocks.append({s.title, guide::sectionRowTwips(s)});
        const Plan plan = planBooklet(blocks, g);
        QList<int> placed(blocks.size(), 0);
        for (const Page& page : plan.pages) {
            for (const Part& part : page.parts) {
                QVERIFY(part.top + part.height(blocks.at(part.block), g) <= g.contentHeight() ||
                        part.rowCount == 1);
                QCOMPARE(part.firstRow, placed[part.block]);
                placed[part.block] += part.rowCount;
            }
        }
        for (int b = 0; b < blocks.size(); ++b)
            QCOMPARE(placed.at(b), int(blocks.at(b).rowTwips.size()));
    }
}

void TestBookletPlan::fitScale_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    // The lists' design: as wide as A4, down to below the page number.
    QTest::newRow("A4 sheet") << 11906.0 << 16838.0 << 1.0;
    QTest::newRow("Letter sheet: wider, and tall enough") << 12240.0 << 15840.0 << 1.0;
    QTest::newRow("A4 with 40 mm margins above and below")
        << 11906.0 << 16838.0 - 4535 << (16838.0 - 4535) / 15035;
    QTest::newRow("A4 with 40 mm margins all round: the width decides")
        << 11906.0 - 4535 << 16838.0 - 4535 << (11906.0 - 4535) / 11906;
    QTest::newRow("narrow") << 5953.0 << 16838.0 << 0.5;
}

void TestBookletPlan::fitScale()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QCOMPARE(report::fitScale(width, height, 11906, report::designHeight), scale);
}

void TestBookletPlan::guideSections_data()
{
    QTest::addColumn<guide::Telephone>("telephone");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("system telephone")
        << guide::Telephone::System
        << QStringList{QStringLiteral("טבלת האותיות"), QStringLiteral("מכשיר הטלפון - תאור הכפתורים"),
                       QStringLiteral("תכנות אישי - תכנות לחיצים")};
    QTest::newRow("ordinary extension") << guide::Telephone::Ordinary << QStringList{};
}

void TestBookletPlan::guideSections()
{
    QFETCH(guide::Telephone, telephone);
    QFETCH(QStringList, tables);
    const QList<guide::BookletSection> sections = guide::bookletSections(telephone);

    // Every instruction screen of the telephone's tree, once, in the order the tree lists them.
    QStringList expected;
    for (const guide::TreeNode& node : guide::featureTree(telephone)) {
        const guide::Subject* s = guide::findSubject(node.text.toString());
        if (s && s->screen)
            expected.append(guide::bookletTitle(*s->screen));
    }
    QStringList screens, after;
    for (const guide::BookletSection& s : sections) {
        if (s.kind == guide::BookletSection::Kind::Screen) {
            QVERIFY2(after.isEmpty(), "a screen after the reference tables");
            QVERIFY(!s.lines.isEmpty());
            screens.append(s.title);
        } else {
            after.append(s.title);
        }
    }
    QCOMPARE(QSet<QString>(screens.cbegin(), screens.cend()).size(), screens.size());
    QCOMPARE(QSet<QString>(screens.cbegin(), screens.cend()),
             QSet<QString>(expected.cbegin(), expected.cend()));
    // Within a category the tree's order holds (categories come one after the other).
    QCOMPARE(screens.indexOf(QStringLiteral("פעולות בסיסיות - ביצוע שיחה")), 0);
    QVERIFY(screens.indexOf(QStringLiteral("פעולות בסיסיות - העברת שיחה")) <
            screens.indexOf(QStringLiteral("פעולות בסיסיות - חיוג חוזר")));
    QCOMPARE(after, tables);
    for (const guide::BookletSection& s : sections) {
        if (s.kind == guide::BookletSection::Kind::Buttons)
            QCOMPARE(s.table.size(), 15); // heading and fourteen buttons
        if (s.kind == guide::BookletSection::Kind::Letters)
            QCOMPARE(s.table.size(), 13);
        QCOMPARE(guide::sectionRowTwips(s).size(), s.lines.size() + s.table.size());
    }
}

QTEST_APPLESS_MAIN(TestBookletPlan)
#include "test_booklet_plan.moc"
