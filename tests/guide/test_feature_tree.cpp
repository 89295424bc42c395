// The two shapes of the feature tree as the window builds them, and their agreement with the
// dispatcher: every feature node leads somewhere, every dispatch row is reachable.
#include "GuideKit.h"
#include "core/guide/Subjects.h"
#include "guide/FeatureTree.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace guidekit;

namespace
{

// Category nodes must have exactly this foreground colour.
const QColor blue(0, 0, 255);

// The tree as lines "depth|text|key", in display order.
QStringList outline(QTreeWidget* tree)
{
    // QTreeWidgetItemIterator visits items in display order, parents before children; depth is the
    // number of parents above an item, and the key comes from guide::nodeKey, so the outline
    // covers order, nesting and keys in one list.
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out << QStringLiteral("%1|%2|%3").arg(depth).arg((*it)->text(0), guide::nodeKey(*it));
    }
    return out;
}

// A node without children is a feature node; categories are left out.
QStringList leaves(QTreeWidget* tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() == 0)
            out << (*it)->text(0);
    return out;
}

// These feature nodes appear under the general category in both trees; ordinaryOutline removes the
// one node the ordinary tree lacks.
const QStringList generalChildren{"איפוס שלוחה",      "הודעת העדרות", "החזק שיחה",      "ח.מקוצר - אישי",
                                  "ח.מקוצר - מערכתי", "חדירה לשיחה",  "חטיפת שיחה",     "חניה על קו או שלוחה",
                                  "חנית שיחה",        "כריזה",        "נא לא להפריע",   "עקוב אחרי",
                                  "פריצה לרמקול",     "צלצול תזכורת", "קו חם",          "קוד חיוב",
                                  "שיחת ועידה",       "שיחה ממתינה",  "שלוחה ללא הפרעה"};

// Each text becomes a depth-1 node with an empty key.
QStringList children(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        out << QStringLiteral("1|%1|").arg(t);
    return out;
}

// The system tree has six categories; voice mail is a keyed sub-category with one child at depth
// 2.
QStringList systemOutline()
{
    QStringList o;
    o << "0|מכשיר הטלפון|phones" << children({"דגמי מכשירים", "תאור המכשיר", "תאור הכפתורים"});
    o << "0|פעולות בסיסיות|bsisi" << children({"ביצוע שיחה", "מענה לשיחה", "העברת שיחה", "חיוג חוזר"});
    o << "0|פעולות כלליות|klali" << children(generalChildren);
    o << "0|תוספות|tosafot"
      << "1|דלת|"
      << "1|דואר קולי|doar"
      << "2|הקלטת הודעה|";
    o << "0|תכנות אישי|p_prog"
      << "1|תכנות לחיצים|";
    o << "0|אפשרויות מנהל|maneger"
      << children({"הזנת מספרים לח.מקוצר מערכתי", "הזנת שמות למספרים בח.מקוצר", "מעבר לשרות לילה",
                   "נתב שיחות", "עדכון שעה ותאריך"});
    return o;
}

// The ordinary tree has no phone, personal programming or manager category, keys its general
// category "main" instead of "klali", and gives voice mail three children.
QStringList ordinaryOutline()
{
    QStringList general = generalChildren;
    general.removeOne(QStringLiteral("חדירה לשיחה"));
    QStringList o;
    o << "0|פעולות בסיסיות|bsisi" << children({"ביצוע שיחה", "מענה לשיחה", "העברת שיחה", "חיוג חוזר"});
    o << "0|פעולות כלליות|main" << children(general);
    o << "0|תוספות|tosafot"
      << "1|דלת|"
      << "1|דואר קולי|doar"
      << "2|הקלטת הודעה|"
      << "2|הגדרת סיסמה|"
      << "2|משיכת הודעות|";
    return o;
}

} // namespace

// Each test function and each data row gets its own window through init and cleanup.
class TestFeatureTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_w = new GuideWindow; }
    void cleanup() { delete m_w; }

    void shapes_data()
    {
        QTest::addColumn<bool>("system");
        QTest::addColumn<int>("presses"); // choices of the same type in a row
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("system at start") << true << 0 << systemOutline();
        QTest::newRow("ordinary") << false << 1 << ordinaryOutline();
        QTest::newRow("ordinary twice") << false << 2 << ordinaryOutline();
        QTest::newRow("system twice") << true << 2 << systemOutline();
    }

    // Every choice builds the whole tree anew: nodes in order, keys, blue categories and
    // default-coloured other nodes (the voice-mail sub-category too), nothing open or chosen.
    void shapes()
    {
        QFETCH(bool, system);
        QFETCH(int, presses);
        QFETCH(QStringList, expected);
        QTreeWidget* tree = featureTree(m_w);
        // Expanding everything before each click makes the checks below prove that a rebuild
        // collapses the tree; two presses check that a second build replaces the first rather than
        // adding to it.
        for (int i = 0; i < presses; ++i) {
            tree->expandAll();
            (system ? systemButton(m_w) : ordinaryButton(m_w))->click();
        }
        QCOMPARE(outline(tree), expected);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const bool root = !(*it)->parent();
            QVERIFY(!(*it)->isExpanded());
            QVERIFY(!(*it)->isSelected());
            // A node is blue exactly when it is a root; any other node has no brush, that is, the
            // default colour.
            QCOMPARE((*it)->foreground(0).color() == blue, root);
            if (!root)
                QCOMPARE((*it)->foreground(0).style(), Qt::NoBrush);
        }
        QVERIFY(tree->selectedItems().isEmpty());
    }

    // The tree and the dispatcher agree: each feature node (a node without children) shows
    // a screen or a panel, each category shows nothing, and every dispatch row has its node
    // in one of the trees.
    void treesMatchDispatcher()
    {
        // Texts from both trees are gathered so each dispatch row can be found in either one.
        QSet<QString> inTrees;
        for (bool system : {true, false}) {
            (system ? systemButton(m_w) : ordinaryButton(m_w))->click();
            for (QTreeWidgetItemIterator it(featureTree(m_w)); *it; ++it) {
                const QString text = (*it)->text(0);
                const bool feature = (*it)->childCount() == 0;
                // A node is a feature exactly when the dispatcher finds a subject for its text.
                QVERIFY2((guide::findSubject(text) != nullptr) == feature, qPrintable(text));
                inTrees.insert(text);
            }
        }
        QCOMPARE(int(guide::subjectTable().size()), 36);
        QSet<QString> rows;
        for (const guide::Subject& row : guide::subjectTable()) {
            QVERIFY2(inTrees.contains(row.nodeText.toString()), qPrintable(row.nodeText.toString()));
            QVERIFY2(!rows.contains(row.nodeText.toString()), "a text stands twice");
            rows.insert(row.nodeText.toString());
            // Each row has exactly one target: either a reference panel or a screen function,
            // never both and never neither.
            QVERIFY((row.panel == guide::ReferencePanel::None) != (row.screen == nullptr));
        }
    }

    void reachableOnlyInTheirTree_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("inSystem");
        QTest::addColumn<bool>("inOrdinary");
        QTest::newRow("intrusion") << QStringLiteral("חדירה לשיחה") << true << false;
        QTest::newRow("password") << QStringLiteral("הגדרת סיסמה") << false << true;
        QTest::newRow("retrieve") << QStringLiteral("משיכת הודעות") << false << true;
        QTest::newRow("buttons panel") << QStringLiteral("תאור הכפתורים") << true << false;
        QTest::newRow("codes panel") << QStringLiteral("תכנות לחיצים") << true << false;
        QTest::newRow("redial") << QStringLiteral("חיוג חוזר") << true << true;
    }

    void reachableOnlyInTheirTree()
    {
        QFETCH(QString, node);
        QFETCH(bool, inSystem);
        QFETCH(bool, inOrdinary);
        // The window starts with the system tree, before any button is pressed.
        QCOMPARE(leaves(featureTree(m_w)).contains(node), inSystem);
        ordinaryButton(m_w)->click();
        QCOMPARE(leaves(featureTree(m_w)).contains(node), inOrdinary);
    }

private:
    // Raw owning pointer, deleted in cleanup.
    GuideWindow* m_w = nullptr;
};

QTEST_MAIN(TestFeatureTree)
#include "test_feature_tree.moc"
