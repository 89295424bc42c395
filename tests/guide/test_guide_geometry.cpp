// The guide's panels as laid out on screen, at the normal size and at 125 % (the test runs
// twice, the second time with QT_SCALE_FACTOR=1.25): no two of the visible controls overlap,
// no control covers printed text, and every table fits its panel without sideways scrolling.

#include "tests/guide/GuideKit.h"

#include <QScrollBar>
#include <QStyle>

using namespace guidekit;

namespace
{
// Every visible control of the window and of its front panel, in window coordinates, that
// stands for itself (panels and containers are checked through their children).
QList<QWidget*> shownControls(GuideWindow& w)
{
    QList<QWidget*> out;
    const auto add = [&](QWidget* parent) {
        for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isVisible() && !c->isWindow() && c->width() > 0 && c->height() > 0 &&
                !qobject_cast<QStackedWidget*>(c) && c != w.frontPanel() && !c->objectName().isEmpty())
                out.append(c);
        }
    };
    add(&w);
    add(w.frontPanel());
    return out;
}

QRect inWindow(QWidget* c, GuideWindow& w)
{
    return QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
}

// True when the panel's own drawing (with the control hidden) has ink where the control stands.
bool coversText(QWidget* panel, QWidget* control)
{
    control->hide();
    const QImage under = panel->grab(control->geometry()).toImage();
    control->show();
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x)
            if (qGray(under.pixel(x, y)) < 140)
                return true;
    return false;
}
} // namespace

class TestGuideGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program lays every window out right to left.
    void initTestCase() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    void nothingOverlaps_data();
    void nothingOverlaps();
    void tablesFitTheirPanels_data();
    void tablesFitTheirPanels();
    void topicsFitTheTree_data();
    void topicsFitTheTree();
    void sidewaysBarStartsAtTheRight();
};

void TestGuideGeometry::nothingOverlaps_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("openLetters"); // the letter table opened by its button
    QTest::newRow("models") << QStringLiteral("דגמי מכשירים") << false;
    QTest::newRow("buttons") << QStringLiteral("תאור הכפתורים") << false;
    QTest::newRow("programming") << QStringLiteral("תכנות לחיצים") << false;
    QTest::newRow("a screen") << QStringLiteral("שיחת ועידה") << false;
    QTest::newRow("speed-dial names") << QStringLiteral("הזנת שמות למספרים בח.מקוצר") << false;
    QTest::newRow("speed-dial names, letters open") << QStringLiteral("הזנת שמות למספרים בח.מקוצר") << true;
}

void TestGuideGeometry::nothingOverlaps()
{
    QFETCH(QString, subject);
    QFETCH(bool, openLetters);
    GuideWindow w;
    w.fillReferenceTables();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showSubject(subject);
    if (openLetters)
        QTest::mouseClick(letterButton(&w), Qt::LeftButton);
    const QList<QWidget*> controls = shownControls(w);
    QVERIFY(controls.size() > 3);
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            // A control inside another (a table's caption on its panel) is not an overlap of siblings.
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            // A box drawn behind a group of controls holds them whole; a collision is partial.
            const QRect a = inWindow(controls[i], w), b = inWindow(controls[j], w);
            QVERIFY2(
                !a.intersects(b) || a.contains(b) || b.contains(a),
                qPrintable(controls[i]->objectName() + QStringLiteral(" and ") + controls[j]->objectName()));
        }
    }
    // The controls on the instruction panel stand beside its printed lines, not on them.
    for (QWidget* c : {static_cast<QWidget*>(letterButton(&w)), static_cast<QWidget*>(letterTable(&w)),
                       static_cast<QWidget*>(letterCaption(&w))}) {
        if (!c->isVisible())
            continue;
        QVERIFY2(!coversText(instructions(&w), c), qPrintable(c->objectName()));
    }
}

void TestGuideGeometry::tablesFitTheirPanels_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("wholeHeight"); // all rows in sight without scrolling
    QTest::newRow("buttons") << QStringLiteral("תאור הכפתורים") << QStringLiteral("GridButtons") << false;
    QTest::newRow("codes") << QStringLiteral("תכנות לחיצים") << QStringLiteral("GridCodes") << true;
    QTest::newRow("letters") << QStringLiteral("הזנת שמות למספרים בח.מקוצר") << QStringLiteral("GridLetters")
                             << true;
}

void TestGuideGeometry::tablesFitTheirPanels()
{
    QFETCH(QString, subject);
    QFETCH(QString, table);
    QFETCH(bool, wholeHeight);
    GuideWindow w;
    w.fillReferenceTables();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showSubject(subject);
    if (table == QLatin1String("GridLetters"))
        QTest::mouseClick(letterButton(&w), Qt::LeftButton);
    auto* grid = w.findChild<FlexGrid*>(table);
    QVERIFY(grid && grid->isVisible());
    QTest::qWait(20); // laid out
    QVERIFY(grid->parentWidget()->rect().contains(grid->geometry()));
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    if (wholeHeight)
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
}

void TestGuideGeometry::topicsFitTheTree_data()
{
    QTest::addColumn<bool>("system");
    QTest::addColumn<int>("opened"); // the category opened; -1 opens every one
    QTest::newRow("manager topics") << true << 5;
    QTest::newRow("system telephone, all open") << true << -1;
    QTest::newRow("ordinary extension, all open") << false << -1;
}

// Every topic shown stands whole inside the tree, beside the vertical scroll bar when there is
// one: no sideways scrolling is needed to read any.
void TestGuideGeometry::topicsFitTheTree()
{
    QFETCH(bool, system);
    QFETCH(int, opened);
    GuideWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(system ? systemButton(&w) : ordinaryButton(&w), Qt::LeftButton);
    QTreeWidget* tree = featureTree(&w);
    if (opened < 0)
        tree->expandAll();
    else
        tree->topLevelItem(opened)->setExpanded(true);
    QTest::qWait(20); // laid out
    QCOMPARE(tree->verticalScrollBar()->isVisible(), opened < 0);
    QVERIFY(!tree->horizontalScrollBar()->isVisible());
    const QRect view = tree->viewport()->rect();
    const QFontMetrics metrics(tree->font());
    int shown = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->parent() && !(*it)->parent()->isExpanded())
            continue;
        tree->scrollToItem(*it);
        const QRect r = tree->visualItemRect(*it);
        const QString text = (*it)->text(0);
        QVERIFY2(r.left() >= view.left() && r.right() <= view.right(), qPrintable(text));
        QVERIFY2(metrics.horizontalAdvance(text) < r.width(), qPrintable(text));
        ++shown;
    }
    QCOMPARE(shown, opened < 0 ? (system ? 41 : 30) : 11);
}

// A right-to-left view scrolled sideways starts where its texts start, at the right, with the
// thumb there; its left arrow brings in what lies further left. Seen on a tree made too narrow
// for its topics.
void TestGuideGeometry::sidewaysBarStartsAtTheRight()
{
    GuideWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeWidget* tree = featureTree(&w);
    tree->resize(tree->width() / 2, tree->height());
    QTest::qWait(20); // laid out
    // the manager's category opened by a click on its open/close mark, as a user does
    const QRect category = tree->visualItemRect(tree->topLevelItem(5));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(tree->viewport()->width() - tree->indentation() / 2, category.center().y()));
    QTRY_VERIFY(tree->topLevelItem(5)->isExpanded());
    QTest::qWait(20); // laid out
    QScrollBar* bar = tree->horizontalScrollBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->value(), bar->minimum());
    QTreeWidgetItem* longest = tree->topLevelItem(5)->child(0);
    const int edge = tree->viewport()->width();
    QVERIFY(tree->visualItemRect(tree->topLevelItem(0)).right() >= edge - tree->indentation() - 2);
    QVERIFY(tree->visualItemRect(longest).left() < 0);

    // the thumb stands at the right end, just left of the arrow there
    const int extent = bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() - extent - 3, bar->height() / 2));
    QVERIFY(bar->isSliderDown());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() - extent - 3, bar->height() / 2));

    const int leftEnd = tree->visualItemRect(longest).left();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, bar->height() / 2));
    QTRY_VERIFY(bar->value() > bar->minimum());
    QVERIFY(tree->visualItemRect(longest).left() > leftEnd);
}

QTEST_MAIN(TestGuideGeometry)
#include "test_guide_geometry.moc"
