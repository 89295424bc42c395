// The guide's panels as laid out on screen, at the normal size and at 125 % (the test runs
// twice, the second time with QT_SCALE_FACTOR=1.25): no two of the visible controls overlap,
// no control covers printed text, and every table fits its panel without sideways scrolling.

#include "tests/guide/GuideKit.h"

#include <QScrollBar>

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
    void nothingOverlaps_data();
    void nothingOverlaps();
    void tablesFitTheirPanels_data();
    void tablesFitTheirPanels();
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
        // Known fault: the speed-dial names screen leaves no height at which the whole open
        // table clears its nineteen lines; the table still covers the left ends of some.
        if (c != letterButton(&w))
            QEXPECT_FAIL("speed-dial names, letters open", "the open letter table still covers text",
                         Continue);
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

QTEST_MAIN(TestGuideGeometry)
#include "test_guide_geometry.moc"
