/*
 * Main window of a fixed designed size. A white top strip holds the section label and four picture
 * buttons, a middle work area holds the section windows, and a bottom banner strip holds a credit
 * line and a clickable logo. The guide window is made in the constructor and kept. The list and
 * phone book windows are made from the store on their button's click and deleted when another
 * section is chosen. The window owns the store and mirrors it in gDB; MDIForm_Unload, run on
 * closing or destruction, deletes the sections before the store.
 */
#include "shell/frm01Main.h"

#include "directory/DirectoryWindow.h"
#include "guide/GuideWindow.h"
#include "phonebook/PhoneBookWindow.h"
#include "shell/AppInfo.h"
#include "store/Store.h"
#include "widgets/Globals.h"
#include "widgets/PictureButton.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QSvgRenderer>
#include <QUrl>

namespace
{
// Client area of the window; the frame around it is the window system's.
constexpr int clientWidth = 15105;
// These are twips, converted by twips::; the work area gets the client height less both strips.
constexpr int clientHeight = 9240;
constexpr int topStripHeight = 735;
constexpr int bottomStripHeight = 630;

QWidget* whiteStrip(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}

// The bottom strip paints the banner and the blue line along its top edge.
class BannerStrip : public QWidget
{
public:
    explicit BannerStrip(QWidget* parent) : QWidget(parent), m_banner(QStringLiteral(":/shell/banner.svg")) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // White goes first so the banner's clear parts show white, and the line goes last so
        // nothing covers it.
        p.fillRect(rect(), Qt::white);
        m_banner.render(&p, QRectF(rect()));
        p.setPen(QPen(QColor(0, 0, 255), 1));
        p.drawLine(0, 0, width(), 0); // Line1
    }

private:
    QSvgRenderer m_banner;
};
} // namespace

bool frm01Main::creditLineShown(const QDate& today)
{
    return today > QDate(2008, 7, 7);
}

frm01Main::frm01Main(std::unique_ptr<Store> db, QDate today) : m_db(std::move(db))
{
    setObjectName(QStringLiteral("frm01Main"));
    setWindowTitle(QStringLiteral("KVR מרכזיות"));
    setWindowIcon(QIcon(QStringLiteral(":/logo.svg")));
    // No maximize box: the window keeps its designed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips::size(clientWidth, clientHeight));

    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette grey = central->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    central->setPalette(grey);
    setCentralWidget(central);

    Picture1 = whiteStrip(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // width() and height() already hold the fixed client size here, so the strips span it in
    // pixels.
    Picture1->setGeometry(0, 0, width(), twips::toPx(topStripHeight));

    lblPBXtype = new QLabel(Picture1);
    lblPBXtype->setObjectName(QStringLiteral("lblPBXtype"));
    lblPBXtype->setGeometry(twips::rect(300, 120, 5295, 495));
    lblPBXtype->setFont(arialFont(20.25, true));
    lblPBXtype->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);

    // Left to right; the tab order runs from the guide button leftwards.
    cmdPhoneB =
        makeSectionButton(QStringLiteral(":/shell/phonebook.svg"), QStringLiteral("ספר טלפונים"), 9720, 1335);
    cmdList = makeSectionButton(QStringLiteral(":/shell/list.svg"), QStringLiteral("רשימת קווים ושלוחות"),
                                11040, 1335);
    cmdKVR =
        makeSectionButton(QStringLiteral(":/shell/guide.svg"), QStringLiteral("הוראות הפעלה"), 12360, 1335);
    cmdExit = makeSectionButton(QStringLiteral(":/shell/exit.svg"), QStringLiteral("יציאה"), 13680, 1440);
    cmdPhoneB->setObjectName(QStringLiteral("cmdPhoneB"));
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdKVR->setObjectName(QStringLiteral("cmdKVR"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdKVR->setText(QStringLiteral("הוראות\r\nהפעלה"));
    cmdKVR->setIconSize(QSize(20, 20));
    QWidget::setTabOrder(cmdKVR, cmdList);
    QWidget::setTabOrder(cmdList, cmdPhoneB);
    QWidget::setTabOrder(cmdPhoneB, cmdExit);
    connect(cmdKVR, &QPushButton::clicked, this, &frm01Main::cmdKVR_Click);
    connect(cmdList, &QPushButton::clicked, this, &frm01Main::cmdList_Click);
    connect(cmdPhoneB, &QPushButton::clicked, this, &frm01Main::cmdPhoneB_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frm01Main::cmdExit_Click);

    workArea = new QWidget(central);
    workArea->setObjectName(QStringLiteral("workArea"));
    workArea->setGeometry(0, twips::toPx(topStripHeight), width(),
                          height() - twips::toPx(topStripHeight) - twips::toPx(bottomStripHeight));

    Picture3 = new BannerStrip(central);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(0, height() - twips::toPx(bottomStripHeight), width(),
                          twips::toPx(bottomStripHeight));

    lblMEM = new QLabel(appinfo::creditLine, Picture3);
    lblMEM->setObjectName(QStringLiteral("lblMEM"));
    lblMEM->setGeometry(twips::rect(13200, 120, 1695, 375));
    lblMEM->setAlignment(Qt::AlignCenter);
    lblMEM->setFont(arialFont(14.25));
    // Visibility is set once, from the day passed to the constructor, and does not change while
    // the window is open.
    lblMEM->setVisible(creditLineShown(today));

    lblLogo = new QLabel(Picture3);
    lblLogo->setObjectName(QStringLiteral("lblLogo"));
    lblLogo->setGeometry(twips::rect(360, 120, 2295, 495));
    lblLogo->setAttribute(Qt::WA_TranslucentBackground);
    lblLogo->setToolTip(appinfo::makerUrl);
    lblLogo->setAccessibleName(appinfo::makerUrl);
    lblLogo->setCursor(Qt::PointingHandCursor); // imgHand's pointer
    // A label sends no click, so eventFilter turns a left-button release on it into lblLogo_Click.
    lblLogo->installEventFilter(this);

    // Escape presses cmdExit while the focus is on the main window's own controls.
    for (QWidget* strip : {Picture1, Picture3}) {
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), strip);
        // Escape is limited to focus inside the strips, so windows in the work area keep Escape
        // for themselves.
        esc->setContext(Qt::WidgetWithChildrenShortcut);
        connect(esc, &QShortcut::activated, cmdExit, &QPushButton::click);
    }

    // The guide window is created here and stays loaded until the program ends.
    m_guide = new GuideWindow(workArea);
    m_guide->fillReferenceTables();
    m_guide->show();

    // After 300 ms the timer calls cmdKVR_Click once, which sets the label and title and unloads
    // any other section.
    Timer1.setSingleShot(true);
    Timer1.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, &frm01Main::Timer1_Timer);
    // m_db may still be null here; attachStore supplies it later and sets gDB again.
    gDB = m_db.get();
    Timer1.start();
}

void frm01Main::attachStore(std::unique_ptr<Store> db)
{
    m_db = std::move(db);
    gDB = m_db.get();
}

frm01Main::~frm01Main()
{
    // MDIForm_Unload is guarded by m_unloaded, so after closeEvent this does nothing more.
    MDIForm_Unload();
}

QPushButton* frm01Main::makeSectionButton(const QString& picture, const QString& tip, int left, int width)
{
    auto* b = new PictureButton(picture, tip, Picture1);
    b->setToolTip(tip);
    b->setGeometry(twips::rect(left, 0, width, topStripHeight));
    b->setFont(arialFont(9));
    return b;
}

DirectoryWindow* frm01Main::directory() const
{
    return m_directory.data();
}

PhoneBookWindow* frm01Main::phoneBook() const
{
    return m_book.data();
}

void frm01Main::Timer1_Timer()
{
    Timer1.stop();
    cmdKVR_Click();
}

void frm01Main::cmdKVR_Click()
{
    lblPBXtype->setText(QStringLiteral("מרכזיות KV"));
    m_guide->show();
    m_guide->raise();
    m_guide->setTitle(QStringLiteral("טלפון חכם מסדרת 773X"));
    unloadDirectory();
    unloadPhoneBook();
}

void frm01Main::cmdList_Click()
{
    lblPBXtype->setText(QStringLiteral("רשימת קווים ושלוחות"));
    // With no store yet, m_storeWaiter is asked when set, and a false answer gives up with only
    // the label changed. m_db is tested again because it may still be missing after a true answer.
    if (!m_db && m_storeWaiter && !m_storeWaiter())
        return;
    if (!m_db)
        return;
    if (!m_directory)
        m_directory = new DirectoryWindow(*m_db, workArea);
    m_directory->move(0, 0);
    m_directory->show();
    m_directory->raise();
    unloadPhoneBook();
}

void frm01Main::cmdPhoneB_Click()
{
    lblPBXtype->setText(QStringLiteral("ספר טלפונים"));
    if (!m_db && m_storeWaiter && !m_storeWaiter())
        return;
    // Without a store no window is shown, but the directory is still unloaded.
    if (!m_book && m_db)
        m_book = new PhoneBookWindow(*m_db, workArea);
    if (m_book) {
        m_book->move(0, 0);
        m_book->show();
        m_book->raise();
    }
    unloadDirectory();
}

void frm01Main::cmdExit_Click()
{
    close();
}

void frm01Main::lblLogo_Click()
{
    ExecuteLink(appinfo::makerUrl);
}

int frm01Main::ExecuteLink(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url)) ? 1 : 0;
}

void frm01Main::unloadDirectory()
{
    // Deleting a null pointer does nothing, so unloading a section that is not loaded does
    // nothing.
    delete m_directory.data();
}

void frm01Main::unloadPhoneBook()
{
    delete m_book.data();
}

void frm01Main::MDIForm_Unload()
{
    if (m_unloaded)
        return;
    // Set first so that a second call, from the destructor after closeEvent, returns at once.
    m_unloaded = true;
    Timer1.stop();
    unloadDirectory();
    unloadPhoneBook();
    // gDB is cleared only while it still points at this window's store.
    if (gDB == m_db.get())
        gDB = nullptr;
    m_db.reset();
}

void frm01Main::closeEvent(QCloseEvent* e)
{
    MDIForm_Unload();
    e->accept();
    // The application quits when the main window closes, whatever other windows are open.
    QCoreApplication::quit();
}

void frm01Main::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // Anything but minimising snaps back to the designed size; once the size matches, the check
    // stops further resizes.
    if (!isMinimized() && size() != twips::size(clientWidth, clientHeight))
        resize(twips::size(clientWidth, clientHeight));
}

bool frm01Main::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lblLogo && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        lblLogo_Click();
        // Returning true consumes the release, so the label handles it no further.
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}
