// The guide's data without any window: the two feature trees, the table that leads from a node
// text to a reference panel or a screen, and the screens themselves.
#include "core/guide/FeatureTree.h"
#include "core/guide/ReferenceRows.h"
#include "core/guide/ScreenRenderer.h"
#include "core/guide/Screens.h"
#include "core/guide/Subjects.h"

#include <QSet>
#include <QtTest>

using namespace guide;

namespace
{

// The node texts of a tree table that carry no children (the features), in table order.
QStringList featureTexts(std::span<const TreeNode> nodes)
{
    // A node is a feature when no node names its key as parent; parents also gathers the empty
    // parent key of the roots, so a keyless node is caught by the isEmpty test, which makes it a
    // feature at once.
    QSet<QString> parents;
    for (const TreeNode& n : nodes)
        parents.insert(n.parentKey.toString());
    QStringList out;
    for (const TreeNode& n : nodes)
        if (n.key.isEmpty() || !parents.contains(n.key.toString()))
            out << n.text.toString();
    return out;
}

} // namespace

// Checks the guide's static tables: tree shape, the subject table, reference titles and the
// programming screen, run by QTEST_GUILESS_MAIN without a GUI application.
class TestGuideSubjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void treeTables_data()
    {
        QTest::addColumn<int>("telephone");
        QTest::addColumn<int>("roots");
        QTest::addColumn<int>("features");
        // Roots are nodes with an empty parent key, and features are the leaves featureTexts
        // returns, so these counts fix both the top level and the leaves of each tree.
        QTest::newRow("system telephone") << int(Telephone::System) << 6 << 34;
        QTest::newRow("ordinary extension") << int(Telephone::Ordinary) << 3 << 26;
    }

    // Each node hangs below a category added before it, keys are unique, every feature leads
    // to a subject and no category does.
    void treeTables()
    {
        QFETCH(int, telephone);
        QFETCH(int, roots);
        QFETCH(int, features);
        const std::span<const TreeNode> nodes = featureTree(Telephone(telephone));
        QSet<QString> keys;
        int rootCount = 0;
        // The check relies on table order: a child is accepted only if its parent's key was
        // inserted on an earlier pass, so moving a child above its category fails here.
        for (const TreeNode& n : nodes) {
            if (n.parentKey.isEmpty())
                ++rootCount;
            else
                QVERIFY2(keys.contains(n.parentKey.toString()), qPrintable(n.text.toString()));
            // Only keyed nodes can be parents; each key must appear once, and a category's text
            // must not resolve to a subject, because categories lead to no panel or screen.
            if (!n.key.isEmpty()) {
                QVERIFY2(!keys.contains(n.key.toString()), qPrintable(n.key.toString()));
                keys.insert(n.key.toString());
                QVERIFY2(!findSubject(n.text.toString()), qPrintable(n.text.toString()));
            }
        }
        QCOMPARE(rootCount, roots);
        const QStringList leaves = featureTexts(nodes);
        QCOMPARE(int(leaves.size()), features);
        for (const QString& text : leaves)
            QVERIFY2(findSubject(text), qPrintable(text));
    }

    // Every row of the table is a panel or a screen, stands once and is reached from a tree.
    void subjectTableRows()
    {
        // Union of both trees' features, so a table row used by only one telephone still passes
        // the reachability check below.
        QSet<QString> inTrees;
        for (Telephone t : {Telephone::System, Telephone::Ordinary})
            for (const QString& text : featureTexts(featureTree(t)))
                inTrees.insert(text);
        QCOMPARE(int(subjectTable().size()), 36);
        QSet<QString> seen;
        int panels = 0;
        for (const Subject& row : subjectTable()) {
            const QString text = row.nodeText.toString();
            QVERIFY2(inTrees.contains(text), qPrintable(text));
            QVERIFY2(!seen.contains(text), qPrintable(text));
            seen.insert(text);
            // Exactly one of panel and screen is set: a row with panel None must have a screen,
            // and a row with a panel must have a null screen.
            QVERIFY((row.panel == ReferencePanel::None) != (row.screen == nullptr));
            if (row.screen) {
                QVERIFY2(!row.screen->rows.empty(), qPrintable(text));
                QVERIFY2(!row.screen->title.isEmpty(), qPrintable(text));
            } else {
                ++panels;
                QVERIFY2(!row.category.isEmpty(), qPrintable(text));
            }
            // The comparison is by address: findSubject must hand back the table row itself. The
            // duplicate check above ensures that each text picks one row.
            QCOMPARE(findSubject(text), &row);
        }
        // The panel rows are the four listed in referenceTitles_data: Models, DeviceDescription,
        // Buttons and FeatureCodes.
        QCOMPARE(panels, 4);
        QVERIFY(!findSubject(QStringLiteral("no such feature")));
    }

    void referenceTitles_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("systemTitle");
        QTest::newRow("models") << QStringLiteral("דגמי מכשירים") << int(ReferencePanel::Models)
                                << QStringLiteral("טלפון חכם 773X -  מכשיר הטלפון - דגמי מכשירים");
        QTest::newRow("telephone") << QStringLiteral("תאור המכשיר") << int(ReferencePanel::DeviceDescription)
                                   << QStringLiteral("טלפון חכם 773X -  מכשיר הטלפון - תאור המכשיר");
        QTest::newRow("buttons") << QStringLiteral("תאור הכפתורים") << int(ReferencePanel::Buttons)
                                 << QStringLiteral("טלפון חכם 773X -  מכשיר הטלפון - תאור הכפתורים");
        QTest::newRow("codes") << QStringLiteral("תכנות לחיצים") << int(ReferencePanel::FeatureCodes)
                               << QStringLiteral("טלפון חכם 773X -  תכנות אישי - תכנות לחיצים");
    }

    void referenceTitles()
    {
        QFETCH(QString, node);
        QFETCH(int, panel);
        QFETCH(QString, systemTitle);
        const Subject* subject = findSubject(node);
        QVERIFY(subject);
        QCOMPARE(int(subject->panel), panel);
        QCOMPARE(referenceTitle(*subject, Telephone::System), systemTitle);
        // The ordinary title is built from the system title by cutting off
        // phoneTitle(System).size() leading characters and putting the fixed ordinary prefix in
        // their place.
        QCOMPARE(referenceTitle(*subject, Telephone::Ordinary),
                 QStringLiteral("שלוחה רגילה - ") + systemTitle.mid(phoneTitle(Telephone::System).size()));
    }

    // The speed-dial names screen alone offers the letter-entry table.
    void onlySpeedDialNamesOffersTheLetterTable()
    {
        QStringList offering;
        for (const Subject& row : subjectTable())
            if (row.screen && row.screen->offersLetterTable)
                offering << row.nodeText.toString();
        // Compares the whole list, so a second screen with offersLetterTable set also fails.
        QCOMPARE(offering, QStringList{QStringLiteral("הזנת שמות למספרים בח.מקוצר")});
        QCOMPARE(findSubject(offering.first())->screen, &screens::speedDialNames);
    }

    // The programming panel's instructions: a fixed title and rows for either telephone.
    void programmingInstructions()
    {
        // With the ordinary phone title passed in, the title comes out as the bare panel name, so
        // this screen's title carries no phone prefix.
        QCOMPARE(screenTitle(guide::programmingInstructions, phoneTitle(Telephone::Ordinary)),
                 QStringLiteral("תכנות לחיצים"));
        const RenderedScreen system =
            renderScreen(guide::programmingInstructions, Telephone::System, inkBlack);
        QCOMPARE(system.lines.size(), 11);
        // The rendered lines must be equal for both telephones, element by element.
        QCOMPARE(renderScreen(guide::programmingInstructions, Telephone::Ordinary, inkBlack).lines,
                 system.lines);
        QCOMPARE(int(featureCodeRows().size()), 7);
        QCOMPARE(int(letterRows().size()), 12);
        QCOMPARE(int(buttonRows().size()), 14);
    }
};

QTEST_GUILESS_MAIN(TestGuideSubjects)
#include "test_guide_subjects.moc"
