// Searching the guide as a user does: Ctrl+F, typing into the search box, the hits listed with
// their screen titles and matching lines, choosing one by keyboard or mouse, Escape.
#include "GuideKit.h"

#include "core/common/SearchText.h"
#include "core/guide/GuideSearch.h"
#include "core/guide/Subjects.h"

#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace guidekit;
using guide::Telephone;

namespace
{

QLineEdit* searchBox(const GuideWindow* w)
{
    return child<QLineEdit>(w, QStringLiteral("txtSearch"));
}
QListWidget* hitList(const GuideWindow* w)
{
    return child<QListWidget>(w, QStringLiteral("lstSearchHits"));
}

// The node texts of the listed hits, top to bottom.
QStringList listedSubjects(const GuideWindow* w)
{
    QStringList out;
    for (int i = 0; i < hitList(w)->count(); ++i)
        out << hitList(w)->item(i)->data(Qt::UserRole).toString();
    return out;
}

// The title a subject's hit is listed with: its screen's own title, or the node text.
QString listedTitle(const QString& nodeText)
{
    const guide::Subject* s = guide::findSubject(nodeText);
    return s && s->screen ? s->screen->title.toString() : nodeText;
}

const QString park = QStringLiteral("חנית שיחה");
const QString campOn = QStringLiteral("חניה על קו או שלוחה");
const QString hold = QStringLiteral("החזק שיחה");
const QString waiting = QStringLiteral("שיחה ממתינה");
const QString hotLine = QStringLiteral("קו חם");

} // namespace

class TestGuideSearchWindow : public QObject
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

    void queries_data()
    {
        QTest::addColumn<int>("telephone");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("subjects");
        const int sys = int(Telephone::System), ord = int(Telephone::Ordinary);
        QTest::newRow("hebrew") << sys << QStringLiteral("חניה") << QStringList{campOn, park};
        QTest::newRow("hebrew with points") << sys << QStringLiteral("חֲנִיָּה") << QStringList{campOn, park};
        QTest::newRow("hebrew with cantillation")
            << sys << QStringLiteral("חנ֑יה") << QStringList{campOn, park};
        QTest::newRow("final letter as in the text")
            << sys << QStringLiteral("קו חם") << QStringList{hotLine};
        QTest::newRow("final letter typed plain") << sys << QStringLiteral("קו חמ") << QStringList{hotLine};
        // "חם" is also the start of "חמישה" in the conference screen
        QTest::newRow("final letter finds the plain one")
            << sys << QStringLiteral("חם") << QStringList{hotLine, QStringLiteral("שיחת ועידה")};
        QTest::newRow("direction marks")
            << sys << QStringLiteral("\u200Fקו חם\u200E") << QStringList{hotLine};
        QTest::newRow("latin capitals") << sys << QStringLiteral("HOLD") << QStringList{hold, park, waiting};
        QTest::newRow("latin small") << sys << QStringLiteral("hold") << QStringList{hold, park, waiting};
        QTest::newRow("latin mixed, ordinary extension")
            << ord << QStringLiteral("Flash")
            << QStringList{QStringLiteral("העברת שיחה"), hold, park, QStringLiteral("שיחת ועידה"), waiting};
        QTest::newRow("system key on the ordinary extension")
            << ord << QStringLiteral("HOLD") << QStringList{};
        QTest::newRow("no hit") << sys << QStringLiteral("פיצה") << QStringList{};
        QTest::newRow("title only") << sys << QStringLiteral("באזור") << QStringList{park};
        QTest::newRow("reference panel title")
            << sys << QStringLiteral("דגמי") << QStringList{QStringLiteral("דגמי מכשירים")};
    }
    void queries()
    {
        QFETCH(int, telephone);
        QFETCH(QString, query);
        QFETCH(QStringList, subjects);
        if (Telephone(telephone) == Telephone::Ordinary)
            QTest::mouseClick(ordinaryButton(m_w), Qt::LeftButton);
        QTest::keyClick(m_w, Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), searchBox(m_w));
        typeText(searchBox(m_w), query);
        QCOMPARE(searchBox(m_w)->text(), query);
        QCOMPARE(listedSubjects(m_w), subjects);
        QCOMPARE(hitList(m_w)->isVisible(), true);
        for (int i = 0; i < subjects.size(); ++i)
            QVERIFY2(hitList(m_w)->item(i)->text().startsWith(listedTitle(subjects.at(i))),
                     qPrintable(hitList(m_w)->item(i)->text()));
    }

    // Each hit shows its screen's title and the line that holds the words.
    void hitShowsTitleAndLine()
    {
        typeText(searchBox(m_w), QStringLiteral("איזור חניה פנוי"));
        QCOMPARE(listedSubjects(m_w), QStringList{park});
        const QStringList parts = hitList(m_w)->item(0)->text().split(QLatin1Char('\n'));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0), QStringLiteral("חנית שיחה באזור חניה"));
        QVERIFY2(parts.at(1).contains(QStringLiteral("איזור חניה פנוי")), qPrintable(parts.at(1)));
    }

    // Down from the box, Enter on a hit: the screen is shown as a click on its node shows it,
    // and the found words are marked on the panel.
    void keyboardChoosesAHit()
    {
        GuideWindow reference;
        QTest::keyClick(m_w, Qt::Key_F, Qt::ControlModifier);
        typeText(searchBox(m_w), QStringLiteral("HOLD"));
        QCOMPARE(hitList(m_w)->count(), 3);
        QTest::keyClick(searchBox(m_w), Qt::Key_Down);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(hitList(m_w)));
        QTest::keyClick(hitList(m_w), Qt::Key_Down);
        QCOMPARE(hitList(m_w)->currentRow(), 1);
        QTest::keyClick(hitList(m_w), Qt::Key_Return);

        reference.showSubject(park);
        QCOMPARE(m_w->frontPanel(), static_cast<QWidget*>(instructions(m_w)));
        QCOMPARE(m_w->title(), reference.title());
        QCOMPARE(instructions(m_w)->lines(), instructions(&reference)->lines());
        QCOMPARE(featureTree(m_w)->currentItem()->text(0), park);
        checkMarked(QStringLiteral("HOLD"));
    }

    void mouseChoosesAHit()
    {
        GuideWindow reference;
        typeText(searchBox(m_w), QStringLiteral("חניה"));
        QCOMPARE(listedSubjects(m_w), (QStringList{campOn, park}));
        QListWidget* list = hitList(m_w);
        QTRY_VERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(0)).center()));
        const QRect r = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        reference.showSubject(campOn);
        QCOMPARE(m_w->title(), reference.title());
        QCOMPARE(instructions(m_w)->lines(), instructions(&reference)->lines());
        checkMarked(QStringLiteral("חניה"));

        // the mark is painted: yellow behind the marked line's text
        const InstructionPanel* panel = instructions(m_w);
        const QImage img = instructions(m_w)->grab().toImage();
        const QRect line = panel->lineRect(panel->highlight().line);
        int yellow = 0;
        for (int x = std::max(0, line.left()); x <= std::min(img.width() - 1, line.right()); ++x)
            yellow += img.pixelColor(x, line.center().y()) == QColor(255, 255, 0);
        QVERIFY(yellow > 5);
        // another node shown the usual way has no mark
        reference.showSubject(hold);
        m_w->showSubject(hold);
        QCOMPARE(panel->highlight(), InstructionPanel::Highlight{});
    }

    // Enter in the box opens the first hit; a title-only hit opens its screen without a mark.
    void enterOpensFirstHit()
    {
        typeText(searchBox(m_w), QStringLiteral("באזור"));
        QTest::keyClick(searchBox(m_w), Qt::Key_Return);
        GuideWindow reference;
        reference.showSubject(park);
        QCOMPARE(m_w->title(), reference.title());
        QCOMPARE(instructions(m_w)->highlight().line, -1);
    }

    // Escape empties the box and brings the tree back; an empty box lists nothing.
    void escapeAndEmptyBox()
    {
        QTest::keyClick(m_w, Qt::Key_F, Qt::ControlModifier);
        typeText(searchBox(m_w), QStringLiteral("שיחה"));
        QVERIFY(hitList(m_w)->count() > 5);
        QVERIFY(!featureTree(m_w)->isVisible());
        QTest::keyClick(searchBox(m_w), Qt::Key_Escape);
        QCOMPARE(searchBox(m_w)->text(), QString());
        QCOMPARE(hitList(m_w)->count(), 0);
        QVERIFY(!hitList(m_w)->isVisible());
        QVERIFY(featureTree(m_w)->isVisible());

        // Escape from the list too, and the box has the focus again
        typeText(searchBox(m_w), QStringLiteral("hold"));
        QTest::keyClick(searchBox(m_w), Qt::Key_Down);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(hitList(m_w)));
        QTest::keyClick(hitList(m_w), Qt::Key_Escape);
        QCOMPARE(searchBox(m_w)->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(searchBox(m_w)));

        // deleting the last letter is an empty box as well
        typeText(searchBox(m_w), QStringLiteral("ק"));
        QVERIFY(hitList(m_w)->count() > 0);
        QTest::keyClick(searchBox(m_w), Qt::Key_Backspace);
        QCOMPARE(hitList(m_w)->count(), 0);
        QVERIFY(featureTree(m_w)->isVisible());
    }

    // Choosing the other telephone lists that telephone's hits.
    void telephoneChoiceRefreshesHits()
    {
        typeText(searchBox(m_w), QStringLiteral("HOLD"));
        QCOMPARE(hitList(m_w)->count(), 3);
        QTest::mouseClick(ordinaryButton(m_w), Qt::LeftButton);
        QCOMPARE(hitList(m_w)->count(), 0);
        QTest::mouseClick(systemButton(m_w), Qt::LeftButton);
        QCOMPARE(hitList(m_w)->count(), 3);
    }

private:
    // The panel marks the query's text in the first line that holds it.
    void checkMarked(const QString& query)
    {
        const InstructionPanel* panel = instructions(m_w);
        const InstructionPanel::Highlight mark = panel->highlight();
        QVERIFY(mark.line >= 0 && mark.line < panel->lines().size());
        const QString folded = searchtext::fold(query);
        for (int i = 0; i < mark.line; ++i)
            QVERIFY(!searchtext::fold(panel->lines().at(i).text).contains(folded));
        QCOMPARE(searchtext::fold(panel->lines().at(mark.line).text.mid(mark.start, mark.length)), folded);
    }

    GuideWindow* m_w = nullptr;
};

QTEST_MAIN(TestGuideSearchWindow)
#include "test_search_box.moc"
