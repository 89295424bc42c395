// The guide window driven as a user drives it: the telephone-type buttons, the tree by mouse
// and keyboard, the reference panels, the letter-table button, the captions and the callouts.
#include "GuideKit.h"
#include "core/guide/ScreenRenderer.h"
#include "widgets/Twips.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

using namespace guidekit;
using guide::Telephone;

namespace
{

// The chosen telephone's name label shows in blue and the other one in black, as the checks below
// expect.
const QColor blue(0, 0, 255);
const QColor black(0, 0, 0);
// The titles guide::phoneTitle gives for each telephone. Each ends in " - ", and the node titles
// checked below are this text with the node's path appended.
const QString systemTitle = QStringLiteral("טלפון חכם 773X - ");
const QString ordinaryTitle = QStringLiteral("שלוחה רגילה - ");

// Reads the colour a widget draws its text with from its palette's WindowText role.
QColor textColour(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

// Searches the whole tree for exactly this text.
QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // Returns null when no node matches or when several do, so a topic name that appears twice
    // fails clickNode's check instead of quietly choosing one of them.
    return found.size() == 1 ? found.first() : nullptr;
}

} // namespace

// Drives the guide window through clicks, keys and the API, checking its layout, titles, panels,
// tree and callouts.
class TestGuideWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A new window is made for every test function and every data row, and it is shown and exposed
    // so that geometry, hit testing and screen grabs work.
    void init()
    {
        m_w = new GuideWindow;
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w));
    }
    void cleanup()
    {
        // Deleting the window after each test keeps any state from carrying over into the next.
        delete m_w;
        m_w = nullptr;
    }

    // A new window starts on the system telephone, with the empty instruction panel in front and
    // the letter-table button, table and caption all hidden.
    void stateAfterCreation()
    {
        QCOMPARE(m_w->objectName(), QStringLiteral("frm02KVR"));
        QCOMPARE(m_w->telephone(), Telephone::System);
        QCOMPARE(guide::phoneTitle(m_w->telephone()), systemTitle);
        QCOMPARE(m_w->title(), QStringLiteral("טלפון חכם מסדרת 773X"));
        QCOMPARE(titleLabel(m_w)->text(), QStringLiteral("טלפון חכם מסדרת 773X"));
        QCOMPARE(textColour(child<QLabel>(m_w, QStringLiteral("Label1_0"))), blue);
        QCOMPARE(textColour(child<QLabel>(m_w, QStringLiteral("Label1_1"))), black);
        QCOMPARE(m_w->frontPanel(), instructions(m_w));
        QVERIFY(instructions(m_w)->lines().isEmpty());
        QCOMPARE(instructions(m_w)->textColour(), black);
        // The system telephone's tree has six categories; the ordinary extension has three (see
        // telephoneChoice).
        QCOMPARE(featureTree(m_w)->topLevelItemCount(), 6);
        QCOMPARE(featureTree(m_w)->topLevelItem(0)->text(0), QStringLiteral("מכשיר הטלפון"));
        // The guidekit:: prefix is needed because this class has a slot called letterTable, which
        // would hide the kit's free function inside member functions. demoCallouts below works the
        // same way.
        QVERIFY(!guidekit::letterTable(m_w)->isVisible());
        QVERIFY(!letterCaption(m_w)->isVisible());
        QVERIFY(!letterButton(m_w)->isVisible());
        QVERIFY(letterButton(m_w)->isCheckable());
        QVERIFY(!letterButton(m_w)->isChecked());
        QCOMPARE(letterButton(m_w)->text(), QStringLiteral("הצג טבלת האותיות"));
        QCOMPARE(child<QLabel>(m_w, QStringLiteral("Label2_1"))->text(), QStringLiteral("רשימת נושאים"));
        QCOMPARE(child<QLabel>(m_w, QStringLiteral("Label1_3"))->text(), QStringLiteral("בחר סוג מכשיר"));
    }

    // Sizes and places in twips, as laid out on the form.
    void layout_data()
    {
        // Each row gives a part's object name and its rectangle in twips; twips::rect turns that
        // rectangle into the pixels the widget geometry uses.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        QTest::newRow("title") << "lblKot" << QRect(180, 45, 8175, 285);
        // The panels, the tree and the telephone choice share the width so that the tree's
        // longest topics stand whole.
        QTest::newRow("panels") << "panels" << QRect(180, 480, 8175, 7215);
        QTest::newRow("tree") << "TVW1" << QRect(8430, 480, 4050, 7200);
        QTest::newRow("choice box") << "Label2_0" << QRect(12510, 480, 2265, 7200);
        QTest::newRow("system button") << "cmd7730" << QRect(12600, 960, 1665, 2010);
        QTest::newRow("ordinary button") << "cmdSimple" << QRect(12600, 3375, 1695, 1935);
        QTest::newRow("letter grid") << "GridLetters" << QRect(240, 1920, 4395, 4905);
        QTest::newRow("letter caption") << "lblGridLetters" << QRect(240, 1560, 4395, 255);
        QTest::newRow("letter button") << "cmdShowL" << QRect(5280, 2520, 1935, 375);
        QTest::newRow("buttons grid") << "GridButtons" << QRect(120, 60, 7920, 7065);
        QTest::newRow("codes grid") << "GridCodes" << QRect(120, 3000, 7935, 2895);
        QTest::newRow("phone picture") << "imgDemo" << QRect(1845, 570, 4815, 5775);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        // Each part is found by its object name, the name it had on the form.
        QCOMPARE(child(m_w, name)->geometry(),
                 twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
        // Every row also checks the window's own size and the parent chain: instruction panel in
        // the panels container, letter table on the instruction panel.
        QCOMPARE(m_w->size(), twips::size(15240, 7890));
        QCOMPARE(instructions(m_w)->parentWidget(), panels(m_w));
        QCOMPARE(guidekit::letterTable(m_w)->parentWidget(), instructions(m_w));
    }

    // Each choice sets the telephone type, the title, the names' colours, rebuilds the tree
    // and brings back the empty instruction panel, also from a reference panel.
    void telephoneChoice_data()
    {
        QTest::addColumn<bool>("system");
        QTest::addColumn<QString>("before"); // node shown before the choice
        QTest::newRow("ordinary after a screen") << false << QStringLiteral("ביצוע שיחה");
        QTest::newRow("ordinary over the models panel") << false << QStringLiteral("דגמי מכשירים");
        QTest::newRow("system over the buttons panel") << true << QStringLiteral("תאור הכפתורים");
        QTest::newRow("system again after a screen") << true << QStringLiteral("העברת שיחה");
    }

    void telephoneChoice()
    {
        QFETCH(bool, system);
        QFETCH(QString, before);
        // First a screen or a reference panel is put in front, and the next line checks that
        // something really changed, so the return to the empty panel afterwards proves something.
        clickNode(before);
        QVERIFY(m_w->frontPanel() != instructions(m_w) || !instructions(m_w)->lines().isEmpty());
        QTreeWidgetItem* oldRoot = featureTree(m_w)->topLevelItem(0);
        // A category is opened before the choice, so the all-collapsed tree checked at the end
        // shows that the tree was rebuilt and not just left as it was at the start.
        oldRoot->setExpanded(true);

        QPushButton* button = system ? systemButton(m_w) : ordinaryButton(m_w);
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(m_w->telephone(), system ? Telephone::System : Telephone::Ordinary);
        QCOMPARE(guide::phoneTitle(m_w->telephone()), system ? systemTitle : ordinaryTitle);
        QCOMPARE(titleLabel(m_w)->text(),
                 system ? QStringLiteral("טלפון חכם מסדרת 773X") : QStringLiteral("שלוחה רגילה"));
        QCOMPARE(textColour(child<QLabel>(m_w, QStringLiteral("Label1_0"))), system ? blue : black);
        QCOMPARE(textColour(child<QLabel>(m_w, QStringLiteral("Label1_1"))), system ? black : blue);
        QCOMPARE(m_w->frontPanel(), instructions(m_w));
        QVERIFY(instructions(m_w)->lines().isEmpty());
        // Six categories for the system telephone and three for the ordinary extension, none of
        // them opened.
        QCOMPARE(featureTree(m_w)->topLevelItemCount(), system ? 6 : 3);
        for (int i = 0; i < featureTree(m_w)->topLevelItemCount(); ++i)
            QVERIFY(!featureTree(m_w)->topLevelItem(i)->isExpanded());
    }

    // A click on a node passes its text to the dispatcher; a second click on the same node
    // prints the screen again, once.
    void mouseClickShowsScreen()
    {
        // This screen prints 14 lines and sets the title to the system title followed by the
        // node's path.
        clickNode(QStringLiteral("ביצוע שיחה"));
        QCOMPARE(m_w->frontPanel(), instructions(m_w));
        QCOMPARE(titleLabel(m_w)->text(), systemTitle + QStringLiteral(" פעולות בסיסיות - ביצוע שיחה"));
        const auto printed = instructions(m_w)->lines();
        QCOMPARE(printed.size(), 14);

        // A stray line is added to the panel. The second click must give back exactly the 14
        // lines, so the screen is printed from an empty panel once, not added to the stray line or
        // left untouched.
        instructions(m_w)->printLine(QStringLiteral("stray"));
        clickNode(QStringLiteral("ביצוע שיחה"));
        QCOMPARE(instructions(m_w)->lines(), printed);
    }

    void referencePanels_data()
    {
        // Each row gives the node, the object name of the panel that must come to the front, and
        // the expected title.
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("title");
        QTest::newRow("models") << QStringLiteral("דגמי מכשירים") << "picTel"
                                << systemTitle + QStringLiteral(" מכשיר הטלפון - דגמי מכשירים");
        QTest::newRow("telephone") << QStringLiteral("תאור המכשיר") << "picDemo1"
                                   << systemTitle + QStringLiteral(" מכשיר הטלפון - תאור המכשיר");
        QTest::newRow("buttons") << QStringLiteral("תאור הכפתורים") << "picButt7636"
                                 << systemTitle + QStringLiteral(" מכשיר הטלפון - תאור הכפתורים");
        QTest::newRow("codes") << QStringLiteral("תכנות לחיצים") << "picProgB"
                               << systemTitle + QStringLiteral(" תכנות אישי - תכנות לחיצים");
    }

    // A reference panel covers the instruction panel, which keeps its lines behind it; the
    // next screen brings the instruction panel back with that screen alone.
    void referencePanels()
    {
        QFETCH(QString, node);
        QFETCH(QString, panel);
        QFETCH(QString, title);
        // The answer screen's five lines are printed first, so the test can show that a reference
        // panel leaves them in place behind it.
        clickNode(QStringLiteral("מענה לשיחה"));
        const auto answer = instructions(m_w)->lines();
        QCOMPARE(answer.size(), 5);

        clickNode(node);
        QCOMPARE(m_w->frontPanel()->objectName(), panel);
        QVERIFY(m_w->frontPanel()->isVisible());
        QVERIFY(!instructions(m_w)->isVisible());
        QCOMPARE(titleLabel(m_w)->text(), title);
        QCOMPARE(instructions(m_w)->lines(), answer);

        // The next screen replaces the kept lines: 14 lines, starting with this screen's first
        // line.
        clickNode(QStringLiteral("ביצוע שיחה"));
        QCOMPARE(m_w->frontPanel(), instructions(m_w));
        QCOMPARE(instructions(m_w)->lines().size(), 14);
        QCOMPARE(instructions(m_w)->lines().first().text, QStringLiteral("שיחה פנימית:"));
    }

    void categoryClickChangesNothing_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("category");
        QTest::newRow("root over a screen")
            << QStringLiteral("העברת שיחה") << QStringLiteral("פעולות כלליות");
        QTest::newRow("voice mail over a screen")
            << QStringLiteral("העברת שיחה") << QStringLiteral("דואר קולי");
        QTest::newRow("root over a panel") << QStringLiteral("תאור המכשיר") << QStringLiteral("מכשיר הטלפון");
    }

    // A click on a category node, or showSubject with a name that matches no node, leaves the
    // title, the front panel and the printed lines as they were.
    void categoryClickChangesNothing()
    {
        QFETCH(QString, shown);
        QFETCH(QString, category);
        clickNode(shown);
        const QString title = titleLabel(m_w)->text();
        QWidget* front = m_w->frontPanel();
        const auto lines = instructions(m_w)->lines();
        clickNode(category);
        QCOMPARE(titleLabel(m_w)->text(), title);
        QCOMPARE(m_w->frontPanel(), front);
        QCOMPARE(instructions(m_w)->lines(), lines);
        m_w->showSubject(QStringLiteral("no such feature"));
        QCOMPARE(titleLabel(m_w)->text(), title);
        QCOMPARE(m_w->frontPanel(), front);
    }

    // With the keyboard alone (arrow keys, '*' to open a category, Enter) a user reaches every
    // node of either tree, and each feature node shows its screen or panel.
    void keyboardReachesEveryNode_data()
    {
        QTest::addColumn<bool>("system");
        QTest::newRow("system telephone") << true;
        QTest::newRow("ordinary extension") << false;
    }

    void keyboardReachesEveryNode()
    {
        QFETCH(bool, system);
        // Choosing the telephone rebuilds the tree, so the walk covers the tree of that telephone.
        QTest::mouseClick(system ? systemButton(m_w) : ordinaryButton(m_w), Qt::LeftButton);
        QTreeWidget* tree = featureTree(m_w);
        tree->setFocus();
        QTRY_VERIFY(tree->hasFocus());
        QSet<QString> reached;
        int features = 0;
        QString lastTitle = titleLabel(m_w)->text();
        // Each step moves one node Down. A category is first opened with '*', which in a tree view
        // expands the current item's whole branch, so its children come next. The walk ends when
        // Down leaves the current node unchanged; the guard caps it at 200 steps.
        for (int guard = 0; guard < 200; ++guard) {
            QTreeWidgetItem* item = tree->currentItem();
            if (!item) {
                // At the start no node is current, and Down makes the first one current.
                QTest::keyClick(tree, Qt::Key_Down);
                continue;
            }
            // Texts are gathered in a set, so the comparison with the node count at the end also
            // fails if two nodes share a text.
            reached.insert(item->text(0));
            if (item->childCount() > 0) {
                if (!item->isExpanded())
                    QTest::keyClick(tree, Qt::Key_Asterisk);
                QVERIFY(item->isExpanded());
            } else {
                ++features;
                // Moving onto a feature node with Down is enough to change the title; each title
                // must differ from the one before it.
                QVERIFY2(titleLabel(m_w)->text() != lastTitle, qPrintable(item->text(0)));
                lastTitle = titleLabel(m_w)->text();
                if (m_w->frontPanel() == instructions(m_w)) {
                    // Enter on the node already chosen prints its screen again, once.
                    const auto lines = instructions(m_w)->lines();
                    QVERIFY2(!lines.isEmpty(), qPrintable(item->text(0)));
                    instructions(m_w)->printLine(QStringLiteral("stray"));
                    // Return on the node that is already current reprints its screen: the stray
                    // line goes and the lines are the same as before.
                    QTest::keyClick(tree, Qt::Key_Return);
                    QCOMPARE(instructions(m_w)->lines(), lines);
                }
            }
            QTreeWidgetItem* before = tree->currentItem();
            QTest::keyClick(tree, Qt::Key_Down);
            if (tree->currentItem() == before)
                break; // the last node
        }
        int total = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            ++total;
        QCOMPARE(reached.size(), total);
        // 34 feature nodes on the system telephone and 26 on the ordinary extension.
        QCOMPARE(features, system ? 34 : 26);
    }

    // Released: the button offers the table; pressed: the table and its caption are shown.
    // Any other screen hides all three and leaves the button's state as it was.
    void letterTable()
    {
        // This subject is the one that offers the letter-table button, which starts released with
        // the table hidden.
        clickNode(QStringLiteral("הזנת שמות למספרים בח.מקוצר"));
        QVERIFY(letterButton(m_w)->isVisible());
        QVERIFY(!letterButton(m_w)->isChecked());
        QCOMPARE(letterButton(m_w)->text(), QStringLiteral("הצג טבלת אותיות"));
        QVERIFY(!guidekit::letterTable(m_w)->isVisible());

        // Each click toggles the button's checked state and its text, and shows or hides the table
        // and caption with it.
        QTest::mouseClick(letterButton(m_w), Qt::LeftButton);
        QVERIFY(letterButton(m_w)->isChecked());
        QCOMPARE(letterButton(m_w)->text(), QStringLiteral("הסתר טבלת אותיות"));
        QVERIFY(guidekit::letterTable(m_w)->isVisible());
        QVERIFY(letterCaption(m_w)->isVisible());

        QTest::mouseClick(letterButton(m_w), Qt::LeftButton);
        QVERIFY(!letterButton(m_w)->isChecked());
        QCOMPARE(letterButton(m_w)->text(), QStringLiteral("הצג טבלת אותיות"));
        QVERIFY(!guidekit::letterTable(m_w)->isVisible());
        QVERIFY(!letterCaption(m_w)->isVisible());

        // Pressed again and then left for another screen: all three parts are hidden, but the
        // button stays checked.
        QTest::mouseClick(letterButton(m_w), Qt::LeftButton);
        clickNode(QStringLiteral("קו חם"));
        QVERIFY(!letterButton(m_w)->isVisible());
        QVERIFY(!guidekit::letterTable(m_w)->isVisible());
        QVERIFY(!letterCaption(m_w)->isVisible());
        QVERIFY(letterButton(m_w)->isChecked());

        // Offered again, the button starts released with the table hidden.
        clickNode(QStringLiteral("הזנת שמות למספרים בח.מקוצר"));
        // Coming back resets the button to released and hides the table, whatever state it was
        // left in.
        QVERIFY(!letterButton(m_w)->isChecked());
        QVERIFY(!guidekit::letterTable(m_w)->isVisible());
        QCOMPARE(letterButton(m_w)->text(), QStringLiteral("הצג טבלת אותיות"));
    }

    void telLabels()
    {
        // The model labels get their texts only after fillReferenceTables.
        m_w->fillReferenceTables();
        QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel0"))->text(), QStringLiteral("KX-T7735"));
        QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel1"))->text(), QStringLiteral("KX-T7730"));
        QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel2"))->text(), QStringLiteral("KX-T7750"));
        QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel3"))->text(),
                 QStringLiteral("מכשיר טלפון חכם\nתצוגה מוארת\nבת 3 שורות"));
        QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel4"))->text(),
                 QStringLiteral("מכשיר טלפון חכם\nתצוגה לא מוארת\nבת שורה אחת"));
        QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel5"))->text(),
                 QStringLiteral("מכשיר טלפון חכם\nללא תצוגה\nוללא מקרופון"));
        QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel6"))->text(),
                 QStringLiteral("לכל הדגמים ניתן להוסיף:\n\n• יחידת תוספת לחצנים הניתנים לתכנות"));
        // Column i holds a name label at 240 twips from the top, 2760 twips further along than the
        // column before it, with a word-wrapped description label below it at 3765 twips.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel%1").arg(i))->geometry().top(),
                     twips::toPx(240));
            QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel%1").arg(i))->geometry().left(),
                     twips::toPx(2760 * i));
            QCOMPARE(child<QLabel>(m_w, QStringLiteral("lblTel%1").arg(3 + i))->geometry().top(),
                     twips::toPx(3765));
            QVERIFY(child<QLabel>(m_w, QStringLiteral("lblTel%1").arg(3 + i))->wordWrap());
        }
    }

    void demoCallouts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        const double normal = 9.75, small = 8.25;
        // Each callout's text is written exactly as its label shows it, double spaces included,
        // because the lookup below matches with ==. Three callouts use the smaller size.
        const QList<QPair<QString, double>> callouts{{"כפתור עצמת צלצול", normal},
                                                     {"PROGRAM", normal},
                                                     {"לחצן ניווט", normal},
                                                     {"מיקרופון", normal},
                                                     {"HOLD", normal},
                                                     {"FLASH \\ RECALL", small},
                                                     {"שקע חיבור אוזניה", normal},
                                                     {"MASSAGE", normal},
                                                     {"REDAIL", normal},
                                                     {"TRANSFER", normal},
                                                     {"AUTO DAIL  \\STORE", small},
                                                     {"AUTO ANS  \\MUTE", small},
                                                     {"INTERCOM", normal},
                                                     {"CONF", normal},
                                                     {"FWD \\ DND", normal},
                                                     {"PAUSE", normal},
                                                     {"SP-PHONE", normal},
                                                     {"לחצני קווי חוץ לתכנות", normal},
                                                     {"נורית  הודעה /  צלצול", normal},
                                                     {"תצוגת LCD", normal}};
        for (const auto& [text, points] : callouts)
            QTest::newRow(qPrintable(text)) << text << points;
    }

    // Every callout stands on the telephone panel with its exact text, in blue, in its size,
    // fully inside the panel and clear of the other callouts.
    void demoCallouts()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        // There are 20 callouts in all, one for each data row.
        QCOMPARE(guidekit::demoCallouts(m_w).size(), 20);
        QLabel* found = nullptr;
        for (QLabel* l : guidekit::demoCallouts(m_w))
            if (l->text() == text)
                found = l;
        QVERIFY(found);
        QCOMPARE(found->parentWidget(), demoPanel(m_w));
        QCOMPARE(found->font().pointSizeF(), points);
        QCOMPARE(textColour(found), blue);
        QVERIFY(!found->autoFillBackground());
        // The panel's extent is 8175 by 7215 twips, the same size the layout test gives the
        // panels.
        const QRect panel(QPoint(0, 0), twips::size(8175, 7215));
        QVERIFY(panel.contains(found->geometry()));
        for (QLabel* other : guidekit::demoCallouts(m_w))
            if (other != found)
                QVERIFY2(!other->geometry().intersects(found->geometry()), qPrintable(other->text()));
        // the text fits its label: nothing of it is cut off
        const QFontMetrics fm(found->font());
        // Word-wraps the text within the label's own rectangle; the space it needs must fit inside
        // the label's width and height.
        const QRect need = fm.boundingRect(found->geometry(), Qt::TextWordWrap, text);
        QVERIFY2(need.width() <= found->width() && need.height() <= found->height(),
                 qPrintable(QStringLiteral("%1x%2").arg(need.width()).arg(need.height())));
    }

    void demoPointerLines()
    {
        // The five pointer lines are widgets on the telephone panel that fill their background in
        // black.
        QCOMPARE(demoPointers(m_w).size(), 5);
        for (QWidget* line : demoPointers(m_w)) {
            QCOMPARE(line->parentWidget(), demoPanel(m_w));
            QCOMPARE(line->palette().color(QPalette::Window), black);
            QVERIFY(line->autoFillBackground());
            // each line touches a callout at one end
            bool touches = false;
            for (QLabel* l : guidekit::demoCallouts(m_w))
                touches |= l->geometry().adjusted(-2, 0, 2, 0).intersects(line->geometry());
            QVERIFY(touches);
        }
    }

    void accessibleNames()
    {
        // The telephone buttons show pictures and the system one has no text, so the accessible
        // name is the only place its label can be read.
        QCOMPARE(systemButton(m_w)->accessibleName(), QStringLiteral("KX-T773X"));
        QCOMPARE(ordinaryButton(m_w)->accessibleName(), QStringLiteral("שלוחה רגילה"));
        QVERIFY(systemButton(m_w)->text().isEmpty());
        QVERIFY(!systemButton(m_w)->icon().isNull());
        QVERIFY(!ordinaryButton(m_w)->icon().isNull());

        clickNode(QStringLiteral("מענה לשיחה"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(instructions(m_w));
        QVERIFY(iface && iface->textInterface());
        // The panel's whole text, read through the accessible text interface, is its printed lines
        // joined by newlines, with an empty line after the first.
        const QString text = iface->textInterface()->text(0, iface->textInterface()->characterCount());
        QVERIFY(text.startsWith(QStringLiteral("כאשר נשמע צלצול בשלוחה שלך\n\n• הרם שפופרת\n")));
    }

    // Roots stand at the right edge, children are indented towards the left, the vertical
    // scroll bar is on the left; building the tree again keeps it so.
    void treeRightToLeft()
    {
        QTreeWidget* tree = featureTree(m_w);
        QCOMPARE(tree->layoutDirection(), Qt::RightToLeft);
        // Two telephone choices rebuild the tree twice before the checks, so the right-to-left
        // layout has to hold for a rebuilt tree.
        QTest::mouseClick(ordinaryButton(m_w), Qt::LeftButton);
        QTest::mouseClick(systemButton(m_w), Qt::LeftButton);
        tree->expandAll();
        QApplication::processEvents();
        const int edge = tree->viewport()->width();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = tree->topLevelItem(i);
            const QRect r = tree->visualItemRect(root);
            // Each root ends no further from the viewport's right edge than one indentation plus 2
            // px.
            QVERIFY2(r.right() >= edge - tree->indentation() - 2, qPrintable(root->text(0)));
            const QRect c = tree->visualItemRect(root->child(0));
            // Its first child ends at least half an indentation further left than the root does.
            QVERIFY(c.right() < r.right() - tree->indentation() / 2);
        }
        QScrollBar* bar = tree->verticalScrollBar();
        QVERIFY(bar->isVisible());
        // The vertical scroll bar stands in the tree's left half.
        QVERIFY(bar->mapTo(tree, QPoint(0, 0)).x() < tree->width() / 2);
        // the open/close mark of a root stands right of its text
        QTreeWidgetItem* root = tree->topLevelItem(0);
        const QRect r = tree->visualItemRect(root);
        // A point 3 px in from the right edge, in the branch-mark area, still belongs to the
        // root's row.
        QCOMPARE(tree->itemAt(QPoint(edge - 3, r.center().y())), root);
        root->setExpanded(false);
        // A click half an indentation in from the right edge lands on the open/close mark and
        // opens the root.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(edge - tree->indentation() / 2, r.center().y()));
        QTRY_VERIFY(root->isExpanded());
    }

    // What the screen shows of the tree after each move of the current node (by the keyboard or
    // by a click) is what the tree draws afresh: no row keeps the highlight it had before.
    void highlightFollowsTheCurrentNode()
    {
        QTreeWidget* tree = featureTree(m_w);
        tree->setFocus();
        QTRY_VERIFY(tree->hasFocus());
        tree->setCurrentItem(tree->topLevelItem(0));
        // Category 1 is opened so that the three Down presses pass into its children before the
        // last move, which is a click on the first category.
        tree->topLevelItem(1)->setExpanded(true);
        for (int move = 0; move < 4; ++move) {
            if (move < 3) {
                QTest::keyClick(tree, Qt::Key_Down);
            } else {
                const QRect r = tree->visualItemRect(tree->topLevelItem(0));
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
            }
            // Gives the tree time to repaint before its backing store is read.
            QTest::qWait(30); // painted
            QCOMPARE(shownOnScreen(tree->viewport()),
                     tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
        }
    }

private:
    // What the window's backing store holds where the widget stands: what was painted last,
    // stale parts included (grab() paints the widget anew).
    QImage shownOnScreen(QWidget* widget)
    {
        // The window is grabbed from its screen in device pixels, so the widget's logical position
        // and size are multiplied by the pixel ratio before the copy is cut.
        const QPixmap window = m_w->windowHandle()->screen()->grabWindow(m_w->winId());
        const QRect area(widget->mapTo(m_w, QPoint(0, 0)) * window.devicePixelRatio(),
                         widget->size() * window.devicePixelRatio());
        QImage part = window.copy(area).toImage().convertToFormat(QImage::Format_RGB32);
        // The cut image gets the window's pixel ratio, to match the image that grab() returns.
        part.setDevicePixelRatio(window.devicePixelRatio());
        return part;
    }

    // Opens every ancestor of the node, scrolls to it, lets the layout settle, and then clicks the
    // centre of its row with a real mouse click, so the tree's own handling drives the window.
    void clickNode(const QString& text)
    {
        QTreeWidgetItem* item = findNode(featureTree(m_w), text);
        QVERIFY2(item, qPrintable(text));
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        featureTree(m_w)->scrollToItem(item);
        QApplication::processEvents();
        const QRect r = featureTree(m_w)->visualItemRect(item);
        // If the centre of the row were outside the viewport, the click would land on another row
        // or on nothing.
        QVERIFY(featureTree(m_w)->viewport()->rect().contains(r.center()));
        QTest::mouseClick(featureTree(m_w)->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Created in init and deleted in cleanup, so each test function has its own window.
    GuideWindow* m_w = nullptr;
};

QTEST_MAIN(TestGuideWindow)
#include "test_guide_window.moc"
