// The main window on a temporary store: its strips and buttons, the start-up timer, the
// section buttons loading and unloading the working windows, the web link and leaving.

#include "directory/DirectoryWindow.h"
#include "guide/GuideWindow.h"
#include "phonebook/PhoneBookWindow.h"
#include "shell/AppInfo.h"
#include "shell/MainWindow.h"
#include "store/SqlCipherStore.h"
#include "tests/support/TempStore.h"
#include "widgets/Twips.h"

#include <QDesktopServices>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>

// Receives the URLs the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to open, in the order it arrived; the logo test expects exactly one.
    QList<QUrl> urls;
public Q_SLOTS:
    // Named by the string "open" in QDesktopServices::setUrlHandler, so the slot's name and its
    // single QUrl parameter must stay as they are or the handler is never called.
    void open(const QUrl& url) { urls << url; }
};

// Each test builds its own store and main window and cleanup destroys both, so no state carries
// from one test function to the next.
class TestMainWindow : public QObject
{
    Q_OBJECT
private:
    // A fresh temporary store per test; it must still exist while m_main holds it open.
    std::unique_ptr<TempStore> m_store;
    std::unique_ptr<MainWindow> m_main;

    // Creates a new temporary store, opens it with the program's password, builds the main window
    // on it with the given date and waits until the window is on screen; most tests start here.
    void openMain(QDate today = QDate::currentDate())
    {
        m_store = std::make_unique<TempStore>();
        // The date decides the date-dependent parts, such as whether the credit line shows.
        m_main = std::make_unique<MainWindow>(SqlCipherStore::open(m_store->path(), appinfo::storePassword),
                                              today);
        m_main->show();
        // Sizes, positions and visibility are only checked once the window system has shown the
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    // A part of the main window, found by its name; the test stops when it is missing.
    template <class T = QWidget> T* part(const char* name) const
    {
        // findChild searches every descendant, not only direct children, and returns one whose
        // objectName and type both match.
        auto* w = m_main->findChild<T*>(QString::fromLatin1(name));
        // qFatal ends the whole test process rather than failing one test function, so the
        // remaining tests do not run.
        if (!w)
            qFatal("the main window has no %s", name);
        return w;
    }

private Q_SLOTS:
    // Set before each test so the main window is built right to left; the twip positions checked
    // below are taken under this direction.
    void init() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    void cleanup()
    {
        // The window is destroyed before the store, so the store's file is removed only after
        // nothing uses it.
        m_main.reset();
        m_store.reset();
    }

    void windowHasItsDesignedLook();
    void windowIconIsTheProgramsPictureAtEachSize();
    void sectionButtonsHaveTooltipsCaptionAndTabOrder();
    // Each _data slot supplies rows that QtTest runs, one by one, through the slot of the same
    // name without the suffix.
    void creditLineFollowsTheDate_data();
    void creditLineFollowsTheDate();
    void timerOpensTheGuideOnce();
    void sectionButtonsLoadAndUnloadWindows();
    void guideComesBackUnchangedWithItsTitle();
    void guideComesBackWithTheChosenTelephonesTitle_data();
    void guideComesBackWithTheChosenTelephonesTitle();
    void sectionChosenBeforeTheStartTimerStaysOpen_data();
    void sectionChosenBeforeTheStartTimerStaysOpen();
    void workingWindowsCoverTheGuide();
    void logoOpensTheWebAddress();
    void escapeOnAMainButtonLeavesAndReleasesTheStore();
    void resizeIsUndone();
};

void TestMainWindow::windowHasItsDesignedLook()
{
    openMain();
    QCOMPARE(m_main->windowTitle(), QStringLiteral("KVR מרכזיות"));
    // The designed size is written in twips and compared, through twips::size, with the window's
    // pixel size.
    QCOMPARE(m_main->size(), twips::size(15105, 9240));
    QVERIFY(!(m_main->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(part("Picture1")->height(), twips::toPx(735));
    QCOMPARE(part("Picture1")->width(), m_main->width());
    QCOMPARE(part("Picture3")->height(), twips::toPx(630));
    // bottom() is the last pixel row, height minus one, so the lower strip ends exactly at the
    // window's lower edge.
    QCOMPARE(part("Picture3")->geometry().bottom(), m_main->height() - 1);
    QCOMPARE(part<QLabel>("lblPBXtype")->geometry(), twips::rect(300, 120, 5295, 495));
    // The type label starts empty; the start timer fills it, as timerOpensTheGuideOnce shows.
    QVERIFY(part<QLabel>("lblPBXtype")->text().isEmpty());
    QVERIFY(part<QLabel>("lblPBXtype")->font().bold());
    QCOMPARE(part<QLabel>("lblLogo")->toolTip(), appinfo::makerUrl);
    QCOMPARE(part<QLabel>("lblLogo")->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(m_main->hasStore());
}

// The window icon is drawn at build time; at each size the window system is given it is the
// program's picture as an icon of the picture itself draws it there. The build's drawing and
// this program's may smooth the lettering's edges a few levels apart, in at most one pixel
// in ten.
void TestMainWindow::windowIconIsTheProgramsPictureAtEachSize()
{
    openMain();
    const QIcon icon = m_main->windowIcon();
    const QIcon picture(QStringLiteral(":/logo.svg"));
    QList<int> widths;
    // Each size the icon offers is compared with the SVG drawn at that size; the widths are kept
    // to check which sizes exist.
    for (const QSize& size : icon.availableSizes()) {
        widths << size.width();
        const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        // The picture is drawn square at the icon's width, so a size that is not square fails the
        // size comparison that follows.
        const QImage drawn = picture.pixmap(QSize(size.width(), size.width()))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), drawn.size());
        int worst = 0;
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                // d is the largest difference over the four channels of one pixel: for
                // (10,20,30,255) against (12,20,25,255) it is 5.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                worst = std::max(worst, d);
                // Counts the pixels with any difference at all, however small.
                differing += d > 0 ? 1 : 0;
            }
        }
        // No channel of any pixel may be more than 8 levels apart.
        QVERIFY2(worst <= 8,
                 qPrintable(QStringLiteral("%1 px: %2 levels apart").arg(size.width()).arg(worst)));
        // At most one pixel in ten may differ: at 16 by 16, that is 25 of the 256 pixels, since 26
        // times 10 is over 256.
        QVERIFY2(differing * 10 <= shown.width() * shown.height(),
                 qPrintable(QStringLiteral("%1 px: %2 pixels differ").arg(size.width()).arg(differing)));
    }
    // Sorted so the check does not depend on the order availableSizes returns.
    std::sort(widths.begin(), widths.end());
    // Exactly these four sizes, no more and no fewer.
    QCOMPARE(widths, (QList<int>{16, 32, 64, 128}));
}

void TestMainWindow::sectionButtonsHaveTooltipsCaptionAndTabOrder()
{
    openMain();
    // left and width are in twips; every button has top 0 and height 735, the height of the top
    // strip.
    struct Expect {
        QPushButton* button;
        const char16_t* tip;
        int left;
        int width;
    };
    const Expect buttons[] = {{part<QPushButton>("cmdPhoneB"), u"ספר טלפונים", 9720, 1335},
                              {part<QPushButton>("cmdList"), u"רשימת קווים ושלוחות", 11040, 1335},
                              {part<QPushButton>("cmdKVR"), u"הוראות הפעלה", 12360, 1335},
                              {part<QPushButton>("cmdExit"), u"יציאה", 13680, 1440}};
    for (const Expect& e : buttons) {
        QCOMPARE(e.button->toolTip(), QString::fromUtf16(e.tip));
        QCOMPARE(e.button->accessibleName(), QString::fromUtf16(e.tip));
        // The caption carries a line break, while cmdList has an icon only and no text.
        QCOMPARE(e.button->geometry(), twips::rect(e.left, 0, e.width, 735));
        QVERIFY(!e.button->icon().isNull());
    }
    QCOMPARE(part<QPushButton>("cmdKVR")->text(), QStringLiteral("הוראות\r\nהפעלה"));
    QVERIFY(part<QPushButton>("cmdList")->text().isEmpty());
    // The tab order is set on its own and not by position: from cmdKVR to cmdList to cmdPhoneB,
    // then to cmdExit.
    QCOMPARE(part<QPushButton>("cmdKVR")->nextInFocusChain(), part<QPushButton>("cmdList"));
    QCOMPARE(part<QPushButton>("cmdList")->nextInFocusChain(), part<QPushButton>("cmdPhoneB"));
    QCOMPARE(part<QPushButton>("cmdPhoneB")->nextInFocusChain(), part<QPushButton>("cmdExit"));
}

void TestMainWindow::creditLineFollowsTheDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("shown");
    // The two middle rows are the days on either side of the day the credit line starts to show,
    // so both sides of that boundary are checked.
    QTest::newRow("long before") << QDate(2001, 1, 1) << false;
    QTest::newRow("on 7 July 2008") << QDate(2008, 7, 7) << false;
    QTest::newRow("on 8 July 2008") << QDate(2008, 7, 8) << true;
    QTest::newRow("today") << QDate(2026, 12, 10) << true;
}

void TestMainWindow::creditLineFollowsTheDate()
{
    QFETCH(QDate, today);
    QFETCH(bool, shown);
    openMain(today);
    // The text is set whether or not the line is shown; only its visibility follows the date.
    QCOMPARE(part<QLabel>("lblMEM")->isVisible(), shown);
    QCOMPARE(part<QLabel>("lblMEM")->text(), appinfo::creditLine);
}

void TestMainWindow::timerOpensTheGuideOnce()
{
    openMain();
    // Right after the window is shown, the timer is single-shot, set to 300 ms and still waiting.
    QVERIFY(m_main->startTimer().isSingleShot());
    QCOMPARE(m_main->startTimer().interval(), 300);
    QVERIFY(m_main->startTimer().isActive());
    // The spy is attached while the timer is still active, so its one timeout is counted.
    QSignalSpy fired(&m_main->startTimer(), &QTimer::timeout);
    // QTRY_COMPARE runs the event loop until the label matches or the wait times out, which lets
    // the timer fire.
    QTRY_COMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("מרכזיות KV"));
    QCOMPARE(m_main->guide()->title(), QStringLiteral("טלפון חכם מסדרת 773X"));
    QVERIFY(m_main->guide()->isVisible());
    QVERIFY(!m_main->startTimer().isActive());
    // Single-shot and stopped: it has fired once and cannot fire again.
    QCOMPARE(fired.count(), 1);
}

void TestMainWindow::sectionButtonsLoadAndUnloadWindows()
{
    openMain();
    QTRY_COMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("מרכזיות KV"));
    GuideWindow* guide = m_main->guide();

    // The directory section loads its window on demand; the phone book stays unloaded.
    QTest::mouseClick(part<QPushButton>("cmdList"), Qt::LeftButton);
    QCOMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("רשימת קווים ושלוחות"));
    QVERIFY(m_main->directory());
    QVERIFY(m_main->directory()->isVisible());
    // The working window sits at the top left corner of its parent.
    QCOMPARE(m_main->directory()->pos(), QPoint(0, 0));
    QVERIFY(!m_main->phoneBook());

    // Switching to the phone book unloads the directory, so only one working window exists at a
    // time.
    QTest::mouseClick(part<QPushButton>("cmdPhoneB"), Qt::LeftButton);
    QCOMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("ספר טלפונים"));
    QVERIFY(m_main->phoneBook());
    QVERIFY(m_main->phoneBook()->isVisible());
    QVERIFY(!m_main->directory());

    // The guide's button unloads both working windows and shows the type label again.
    QTest::mouseClick(part<QPushButton>("cmdKVR"), Qt::LeftButton);
    QCOMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("מרכזיות KV"));
    QVERIFY(!m_main->directory());
    QVERIFY(!m_main->phoneBook());
    // The guide is the same window all along, never unloaded.
    QCOMPARE(m_main->guide(), guide);
    // Exactly one guide lies in the work area, so no second copy is made by the switches.
    QCOMPARE(part("workArea")->findChildren<GuideWindow*>(), QList<GuideWindow*>{guide});
}

void TestMainWindow::guideComesBackUnchangedWithItsTitle()
{
    openMain();
    QTRY_COMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("מרכזיות KV"));
    GuideWindow* guide = m_main->guide();
    auto* tree = guide->findChild<QTreeWidget*>(QStringLiteral("TVW1"));
    QVERIFY(tree);
    // cmdSimple inside the guide chooses the ordinary extension, which fills the tree with three
    // top-level items.
    QTest::mouseClick(guide->findChild<QPushButton*>(QStringLiteral("cmdSimple")), Qt::LeftButton);
    QCOMPARE(tree->topLevelItemCount(), 3);
    // phoneTitle ends in a dash and a space, while the title shown after coming back does not.
    QCOMPARE(guide::phoneTitle(guide->telephone()), QStringLiteral("שלוחה רגילה - "));
    QTest::mouseClick(part<QPushButton>("cmdList"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>("cmdKVR"), Qt::LeftButton);
    QCOMPARE(guide->title(), QStringLiteral("שלוחה רגילה"));
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(guide->telephone(), guide::Telephone::Ordinary);
    // The front panel the guide showed before leaving is still the one in front.
    QCOMPARE(guide->frontPanel(), guide->findChild<QWidget*>(QStringLiteral("picText")));
}

void TestMainWindow::guideComesBackWithTheChosenTelephonesTitle_data()
{
    QTest::addColumn<QString>("telephoneButton");
    QTest::addColumn<QString>("title");
    QTest::newRow("system telephone") << "cmd7730"
                                      << "טלפון חכם מסדרת 773X";
    QTest::newRow("ordinary extension") << "cmdSimple"
                                        << "שלוחה רגילה";
}

void TestMainWindow::guideComesBackWithTheChosenTelephonesTitle()
{
    QFETCH(QString, telephoneButton);
    QFETCH(QString, title);
    openMain();
    QTRY_COMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("מרכזיות KV"));
    GuideWindow* guide = m_main->guide();
    // The guide's own buttons are found with findChild, since part searches only the main window.
    QTest::mouseClick(guide->findChild<QPushButton*>(telephoneButton), Qt::LeftButton);
    // A screen changes the title; coming back from another section shows the telephone again.
    guide->showSubject(QStringLiteral("ביצוע שיחה"));
    // Makes sure the title really changed, so the comparison after coming back proves something.
    QVERIFY(guide->title() != title);
    // Each section in turn, with a return to the guide after each.
    for (const char* section : {"cmdList", "cmdPhoneB"}) {
        QTest::mouseClick(part<QPushButton>(section), Qt::LeftButton);
        QTest::mouseClick(part<QPushButton>("cmdKVR"), Qt::LeftButton);
        QCOMPARE(guide->title(), title);
    }
}

void TestMainWindow::sectionChosenBeforeTheStartTimerStaysOpen_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");
    QTest::newRow("directory") << "cmdList"
                               << "רשימת קווים ושלוחות";
    QTest::newRow("phone book") << "cmdPhoneB"
                                << "ספר טלפונים";
}

void TestMainWindow::sectionChosenBeforeTheStartTimerStaysOpen()
{
    QFETCH(QString, section);
    QFETCH(QString, label);
    // Built without openMain and not shown yet, so the 300 ms timer cannot have fired before the
    // click.
    m_store = std::make_unique<TempStore>();
    m_main = std::make_unique<MainWindow>(SqlCipherStore::open(m_store->path(), appinfo::storePassword));
    QVERIFY(m_main->startTimer().isActive());
    // Chosen at once, within the first 300 ms.
    part<QPushButton>(section.toLatin1().constData())->click();
    // Choosing a section stops the timer, and the label checked after showing proves the guide
    // never replaced the chosen section.
    QVERIFY(!m_main->startTimer().isActive());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    QCOMPARE(part<QLabel>("lblPBXtype")->text(), label);
    QVERIFY(m_main->directory() || m_main->phoneBook());
}

// A directory or phone book window in front hides the guide completely: its own background is
// painted, nothing of the guide shows through.
void TestMainWindow::workingWindowsCoverTheGuide()
{
    openMain();
    QTRY_COMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("מרכזיות KV"));
    // The work area with the guide alone, kept to compare with what each working window shows.
    const QImage guideOnly = part("workArea")->grab().toImage();
    for (QPushButton* section : {part<QPushButton>("cmdList"), part<QPushButton>("cmdPhoneB")}) {
        QTest::mouseClick(section, Qt::LeftButton);
        // Picks the window the clicked button loaded; the casts give both branches the same type.
        QWidget* front = section == part<QPushButton>("cmdList") ? static_cast<QWidget*>(m_main->directory())
                                                                 : static_cast<QWidget*>(m_main->phoneBook());
        QVERIFY(front->autoFillBackground());
        // The working window fills the whole work area.
        QCOMPARE(front->geometry(), part("workArea")->rect());
        // Where the window has no control, the work area shows the window's own background colour.
        const QImage shown = part("workArea")->grab().toImage();
        QVERIFY(shown != guideOnly);
        const QColor background = front->palette().color(QPalette::Window);
        // A pixel at the top middle, two rows down, must be the working window's background
        // colour.
        QCOMPARE(shown.pixelColor(shown.width() / 2, 2), background);
    }
}

void TestMainWindow::logoOpensTheWebAddress()
{
    openMain();
    UrlCatcher catcher;
    // Only this scheme is routed to the catcher, so other schemes still go to the desktop.
    const QString scheme = QUrl(appinfo::makerUrl).scheme();
    QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    QTest::mouseClick(part<QLabel>("lblLogo"), Qt::LeftButton);
    // Removed before the comparison so the handler does not outlive this test even when the
    // comparison fails.
    QDesktopServices::unsetUrlHandler(scheme);
    // A single click opens exactly one URL, the program maker's address.
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(appinfo::makerUrl)});
}

void TestMainWindow::escapeOnAMainButtonLeavesAndReleasesTheStore()
{
    openMain();
    QTRY_COMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("מרכזיות KV"));
    // A working window is loaded first, so leaving with it open is also covered.
    QTest::mouseClick(part<QPushButton>("cmdList"), Qt::LeftButton);
    QPointer<DirectoryWindow> directory = m_main->directory();
    // Escape is sent to a focused main button, not to the working window.
    part<QPushButton>("cmdKVR")->setFocus();
    QVERIFY(m_main->hasStore());
    QTest::keyClick(part<QPushButton>("cmdKVR"), Qt::Key_Escape);
    // The window is hidden and the store is released by the Escape alone, with no further wait.
    QVERIFY(!m_main->isVisible());
    QVERIFY(!m_main->hasStore());
}

void TestMainWindow::resizeIsUndone()
{
    openMain();
    // No event loop runs between the resize and the check, so the size is back at once.
    m_main->resize(600, 400);
    QCOMPARE(m_main->size(), twips::size(15105, 9240));
}

// QTEST_MAIN creates the QApplication and runs every private slot in the order declared.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
