// Every printed line can be read whole: a line wider than the instruction panel brings a
// horizontal scroll bar that starts at the right edge and reaches the line's left end, also
// with the text enlarged; Ctrl+plus, Ctrl+minus and Ctrl+0 size the text, and the size is
// remembered between runs.
#include "GuideKit.h"

#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace guidekit;

namespace
{

// The leftmost x on a row band that is not white, within [from, to).
int leftmostInk(const QImage& img, int from, int to, int top, int bottom)
{
    for (int x = from; x < to; ++x)
        for (int y = top; y < bottom; ++y)
            if (img.pixelColor(x, y) != QColor(Qt::white))
                return x;
    return -1;
}

} // namespace

class TestReadableLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // the user's own settings are not touched
        QVERIFY(m_settingsDir.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("kvrdesk-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("test_readable_lines"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QSettings().clear();
    }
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
        QSettings().clear();
    }

    // The lines the guide is known to cut today, at the normal size and enlarged.
    void cutLinesCanBeScrolledToTheirEnd_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("zoom");
        for (int zoom : {0, 3, InstructionPanel::maxZoom}) {
            QTest::addRow("hot line, zoom %d", zoom) << QStringLiteral("קו חם") << zoom;
            QTest::addRow("recording messages, zoom %d", zoom) << QStringLiteral("הקלטת הודעה") << zoom;
        }
    }
    void cutLinesCanBeScrolledToTheirEnd()
    {
        QFETCH(QString, subject);
        QFETCH(int, zoom);
        InstructionPanel* panel = instructions(m_w);
        m_w->showSubject(subject);
        panel->setZoom(zoom);
        QScrollBar* bar = panel->horizontalScrollBar();
        const QRect area = panel->textArea();
        int cut = 0;
        for (int i = 0; i < panel->lines().size(); ++i)
            cut += panel->lineWidth(i) > area.width();
        if (zoom == 0 && subject == QStringLiteral("קו חם"))
            QVERIFY2(panel->lineWidth(0) > area.width(), "the first line is expected wider than the panel");
        QVERIFY(cut > 0);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->geometry().bottom() == panel->height() - 1); // along the bottom edge
        QCOMPARE(bar->value(), bar->minimum());

        // at first every line's start, at the right edge, is in view
        for (int i = 0; i < panel->lines().size(); ++i)
            QVERIFY(panel->lineRect(i).right() <= area.right());
        int widest = 0;
        for (int i = 0; i < panel->lines().size(); ++i)
            if (panel->lineWidth(i) > panel->lineWidth(widest))
                widest = i;
        QVERIFY(panel->lineRect(widest).left() < area.left());

        // End (from the keyboard, the panel having the focus) shows the far end of the widest line
        panel->setFocus();
        QTRY_VERIFY(panel->hasFocus());
        QTest::keyClick(panel, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(panel->lineRect(widest).left() >= area.left());
        QVERIFY(panel->lineRect(widest).right() > area.left());

        // and on the screen: the line's row shows white space left of its text, where it was
        // cut before
        panel->verticalScrollBar()->setValue(0);
        const QRect row = panel->lineRect(widest);
        if (row.top() >= area.top() && row.bottom() <= area.bottom()) {
            const QImage img = panel->grab().toImage();
            QVERIFY(leftmostInk(img, area.left(), area.right(), row.top(), row.bottom()) > area.left());
        }

        // Home goes back to the start; the arrow keys move the way they point
        QTest::keyClick(panel, Qt::Key_Home);
        QCOMPARE(bar->value(), bar->minimum());
        const int before = panel->lineRect(widest).left();
        QTest::keyClick(panel, Qt::Key_Left);
        QVERIFY(bar->value() > bar->minimum());
        QVERIFY(panel->lineRect(widest).left() > before); // the text moved right: more of its left end shows
        QTest::keyClick(panel, Qt::Key_Right);
        QCOMPARE(bar->value(), bar->minimum());
    }

    // A screen whose lines all fit has no scroll bar.
    void shortLinesNeedNoBar()
    {
        m_w->showSubject(QStringLiteral("מענה לשיחה"));
        QVERIFY(!instructions(m_w)->horizontalScrollBar()->isVisible());
        QVERIFY(!instructions(m_w)->verticalScrollBar()->isVisible());
    }

    void textSizeKeys()
    {
        InstructionPanel* panel = instructions(m_w);
        m_w->showSubject(QStringLiteral("מענה לשיחה"));
        const int normalHeight = panel->lineHeight();
        const int normalWidth = panel->lineWidth(0);
        QCOMPARE(panel->zoom(), 0);

        QTest::keyClick(m_w, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(panel->zoom(), 1);
        QTest::keyClick(m_w, Qt::Key_Equal, Qt::ControlModifier); // + without Shift
        QCOMPARE(panel->zoom(), 2);
        QVERIFY(panel->lineHeight() > normalHeight);
        QVERIFY(panel->lineWidth(0) > normalWidth);
        QTest::keyClick(m_w, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(panel->zoom(), 1);
        QTest::keyClick(m_w, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(panel->zoom(), 0);
        QCOMPARE(panel->lineHeight(), normalHeight);
        QCOMPARE(panel->lineWidth(0), normalWidth);

        // neither end goes on for ever
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(m_w, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(panel->zoom(), InstructionPanel::minZoom);
        QVERIFY(panel->lineHeight() > 4);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(m_w, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(panel->zoom(), InstructionPanel::maxZoom);

        // the keys work wherever the focus is in the guide
        QTest::keyClick(m_w, Qt::Key_0, Qt::ControlModifier);
        featureTree(m_w)->setFocus();
        QTRY_VERIFY(featureTree(m_w)->hasFocus());
        QTest::keyClick(featureTree(m_w), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(panel->zoom(), 1);
    }

    // The size chosen is there again in the next run.
    void textSizeRemembered()
    {
        QTest::keyClick(m_w, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(m_w, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(instructions(m_w)->zoom(), 2);
        delete m_w;
        m_w = new GuideWindow;
        QCOMPARE(instructions(m_w)->zoom(), 2);
        QVERIFY(
            QFile::exists(m_settingsDir.path() + QStringLiteral("/kvrdesk-tests/test_readable_lines.conf")));
        m_w->show();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        QTest::keyClick(m_w, Qt::Key_0, Qt::ControlModifier);
        delete m_w;
        m_w = new GuideWindow;
        QCOMPARE(instructions(m_w)->zoom(), 0);
    }

private:
    QTemporaryDir m_settingsDir;
    GuideWindow* m_w = nullptr;
};

QTEST_MAIN(TestReadableLines)
#include "test_readable_lines.moc"
