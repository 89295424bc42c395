// The guide for screen readers and the keyboard alone: each printed line's colour is a text
// attribute, the parts have accessible names, the tree's arrows follow its right-to-left look,
// and a search can be typed, chosen and read without the mouse.
#include "GuideKit.h"

#include "widgets/PictureButton.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

using namespace guidekit;

namespace
{

// The "color" a text attribute string names, as rgb(r,g,b).
QColor colourAttribute(const QString& attributes)
{
    static const QRegularExpression re(
        QStringLiteral("(?:^|;)\\s*color\\s*:\\s*rgb\\((\\d+),(\\d+),(\\d+)\\)"));
    const QRegularExpressionMatch m = re.match(attributes);
    if (!m.hasMatch())
        return {};
    return QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

} // namespace

class TestGuideAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_w = new GuideWindow;
        m_w->show();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
    }
    void cleanup()
    {
        delete m_w;
        m_w = nullptr;
    }

    // The transfer screen has a black opening line, red headings and a blue note at its end.
    void lineColoursAreTextAttributes_data()
    {
        QTest::addColumn<QString>("lineText");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("black") << QStringLiteral("ניתן להעביר שיחה לכל שלוחה אחרת במערכת או ליעד חיצוני.")
                               << QColor(0, 0, 0);
        QTest::newRow("red") << QStringLiteral("תפעול:") << QColor(255, 0, 0);
        QTest::newRow("blue") << QStringLiteral("  העברה ליעד חיצוני מותנה בהגדרות המרכזיה")
                              << QColor(0, 0, 255);
        QTest::newRow("black step") << QStringLiteral("• בחר קו או חייג 9") << QColor(0, 0, 0);
    }
    void lineColoursAreTextAttributes()
    {
        QFETCH(QString, lineText);
        QFETCH(QColor, colour);
        m_w->showSubject(QStringLiteral("העברת שיחה"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(instructions(m_w));
        QVERIFY(iface);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        const QString all = text->text(0, text->characterCount());
        // where the line stands, as a whole line (the first and last have a newline on one side)
        const QString nl(QLatin1Char('\n'));
        const int at = int(QString(nl + all + nl).indexOf(QString(nl + lineText + nl)));
        QVERIFY2(at >= 0, qPrintable(lineText));
        // every character of the line, first to last, reports the line's colour over the line
        for (int offset : {at, at + int(lineText.size()) / 2, at + int(lineText.size()) - 1}) {
            int start = -1, end = -1;
            const QString attributes = text->attributes(offset, &start, &end);
            QCOMPARE(colourAttribute(attributes), colour);
            QCOMPARE(start, at);
            QVERIFY(end >= at + lineText.size());
            QVERIFY(end <= at + lineText.size() + 1);
        }
    }

    void accessibleNames()
    {
        QCOMPARE(child(m_w, QStringLiteral("txtSearch"))->accessibleName(), QStringLiteral("חיפוש בהוראות"));
        QCOMPARE(child<QLineEdit>(m_w, QStringLiteral("txtSearch"))->placeholderText(),
                 QStringLiteral("חיפוש בהוראות"));
        QVERIFY(!child(m_w, QStringLiteral("lstSearchHits"))->accessibleName().isEmpty());
        QVERIFY(!featureTree(m_w)->accessibleName().isEmpty());
        const QList<PictureButton*> pictures = m_w->findChildren<PictureButton*>();
        QCOMPARE(pictures.size(), 2);
        for (PictureButton* b : pictures) {
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name), b->accessibleName());
        }
        for (const char* name : {"txtSearch", "lstSearchHits", "TVW1", "picText"}) {
            QAccessibleInterface* iface =
                QAccessible::queryAccessibleInterface(child(m_w, QString::fromLatin1(name)));
            QVERIFY(iface);
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), name);
        }
    }

    // In the right-to-left tree Left opens a branch and goes into it, Right goes out and closes it.
    void treeArrowsFollowTheLook()
    {
        QTreeWidget* tree = featureTree(m_w);
        tree->setFocus();
        QTRY_VERIFY(tree->hasFocus());
        QTreeWidgetItem* root = tree->topLevelItem(1);
        tree->setCurrentItem(root);
        QVERIFY(!root->isExpanded());
        QTest::keyClick(tree, Qt::Key_Left);
        QVERIFY(root->isExpanded());
        QTest::keyClick(tree, Qt::Key_Left);
        QCOMPARE(tree->currentItem(), root->child(0));
        QTest::keyClick(tree, Qt::Key_Right);
        QCOMPARE(tree->currentItem(), root);
        QVERIFY(root->isExpanded());
        QTest::keyClick(tree, Qt::Key_Right);
        QVERIFY(!root->isExpanded());
        QCOMPARE(tree->currentItem(), root);
        // the children lie left of their parent, where Left leads
        root->setExpanded(true);
        QApplication::processEvents();
        QVERIFY(tree->visualItemRect(root->child(0)).right() < tree->visualItemRect(root).right());
    }

    // Tab reaches the telephone choice, the search box, the tree and the instruction panel.
    void tabReachesEveryPart()
    {
        QSet<QString> reached;
        featureTree(m_w)->setFocus();
        QTRY_VERIFY(featureTree(m_w)->hasFocus());
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget())
                reached.insert(QApplication::focusWidget()->objectName());
        }
        for (const char* name : {"cmd7730", "cmdSimple", "txtSearch", "TVW1", "picText"})
            QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
    }

    // A whole search without the mouse: find, choose, read, scroll along the long line.
    void searchWithTheKeyboardAlone()
    {
        QTest::keyClick(m_w, Qt::Key_F, Qt::ControlModifier);
        QWidget* box = QApplication::focusWidget();
        QCOMPARE(box->objectName(), QStringLiteral("txtSearch"));
        typeText(qobject_cast<QLineEdit*>(box), QStringLiteral("הרמת השפופרת"));
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(instructions(m_w)->highlight().line, 0);
        QVERIFY(m_w->title().endsWith(QStringLiteral("קו חם")));
        // the mark is brought into view
        const QRect area = instructions(m_w)->textArea();
        InstructionPanel* panel = instructions(m_w);
        QCOMPARE(panel->highlight().length, QStringLiteral("הרמת השפופרת").size());
        QVERIFY(panel->lineRect(0).intersects(area));
        // Tab on to the panel; End scrolls along the long line
        for (int i = 0; i < 10 && QApplication::focusWidget() != panel; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel));
        if (panel->horizontalScrollBar()->isVisible()) {
            QTest::keyClick(panel, Qt::Key_End);
            QVERIFY(panel->lineRect(0).left() >= area.left());
        }
    }

private:
    GuideWindow* m_w = nullptr;
};

QTEST_MAIN(TestGuideAccessibility)
#include "test_guide_accessibility.moc"
