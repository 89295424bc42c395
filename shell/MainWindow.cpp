#include "shell/MainWindow.h"

#include "core/common/StoreMessages.h"
#include "directory/DirectoryWindow.h"
#include "guide/GuideWindow.h"
#include "phonebook/PhoneBookWindow.h"
#include "shell/AboutDialog.h"
#include "shell/AppInfo.h"
#include "shell/ProgramStore.h"
#include "shell/RestoreBackupDialog.h"
#include "shell/StoreRestoring.h"
#include "store/Store.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "widgets/ListKeys.h"
#include "widgets/MessageDialog.h"
#include "widgets/PictureButton.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>
#include <QShortcut>
#include <QSvgRenderer>
#include <QUrl>
#include <sys/stat.h>

namespace
{
// Client area of the window; the frame around it is the window system's.
constexpr int clientWidth = 15105;
constexpr int clientHeight = 9240;
constexpr int topStripHeight = 735;
constexpr int bottomStripHeight = 630;

// The confirmation of a restore: the backup's day and its counts beside today's.
QString restoreQuestion(const storebackup::BackupFile& chosen, const storebackup::RecordCounts& inBackup,
                        const QString& storePath)
{
    QString question =
        QStringLiteral("לשחזר את הגיבוי מתאריך %1?\n").arg(RestoreBackupDialog::shownDate(chosen));
    storebackup::RecordCounts now;
    bool nowKnown = true;
    try {
        now = storebackup::countRecords(storePath, storeFactory().key());
    } catch (const StoreError&) {
        nowKnown = false;
    }
    const auto line = [nowKnown](qint64 was, qint64 is, const QString& what) {
        return nowKnown ? QStringLiteral("בגיבוי: %1 %2; כעת: %3\n").arg(was).arg(what).arg(is)
                        : QStringLiteral("בגיבוי: %1 %2\n").arg(was).arg(what);
    };
    question += line(inBackup.extensions, now.extensions, QStringLiteral("שלוחות"));
    question += line(inBackup.lines, now.lines, QStringLiteral("קווים"));
    question += line(inBackup.phoneBook, now.phoneBook, QStringLiteral("רשומות בספר הטלפונים"));
    return question + QStringLiteral("הנתונים הנוכחיים יוחלפו בו; עותק שלהם יישמר בתיקיית הגיבויים.");
}

// The program's picture as the window system gets it, drawn at build time at the sizes it is
// given (drawing the picture's lettering at four sizes at every start cost more than the rest
// of the window's strip). The pixels are plain: no image decoder, and none of the image format
// plugins, is looked for at start.
QIcon programWindowIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64, 128}) {
        const QByteArray file =
            QResource(QStringLiteral(":/window-icon/%1.rgba").arg(size)).uncompressedData();
        QDataStream in(file);
        quint32 width = 0;
        quint32 height = 0;
        in >> width >> height;
        const qsizetype header = 2 * qsizetype(sizeof(quint32));
        if (in.status() != QDataStream::Ok || width == 0 || height == 0 || width > 1024 || height > 1024 ||
            file.size() != header + qsizetype(width) * qsizetype(height) * 4)
            continue;
        const QImage pixels(reinterpret_cast<const uchar*>(file.constData() + header), int(width),
                            int(height), int(width) * 4, QImage::Format_RGBA8888_Premultiplied);
        // The image reads the file's bytes in place: the pixmap is made while they are there.
        icon.addPixmap(QPixmap::fromImage(pixels));
    }
    return icon;
}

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
        p.fillRect(rect(), Qt::white);
        m_banner.render(&p, QRectF(rect()));
        p.setPen(QPen(QColor(0, 0, 255), 1));
        p.drawLine(0, 0, width(), 0); // Line1
    }

private:
    QSvgRenderer m_banner;
};
} // namespace

FileIdentity FileIdentity::of(const QString& path)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

bool MainWindow::creditLineShown(const QDate& today)
{
    return today > QDate(2008, 7, 7);
}

MainWindow::MainWindow(std::unique_ptr<Store> store, QDate today) : m_store(std::move(store))
{
    connect(&m_storeFolderWatch, &QFileSystemWatcher::directoryChanged, this, &MainWindow::checkStoreFile);
    watchStoreFile();
    setObjectName(QStringLiteral("frm01Main"));
    setWindowTitle(QStringLiteral("KVR מרכזיות"));
    setWindowIcon(programWindowIcon());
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

    m_topStrip = whiteStrip(central);
    m_topStrip->setObjectName(QStringLiteral("Picture1"));
    m_topStrip->setGeometry(0, 0, width(), twips::toPx(topStripHeight));

    m_sectionLabel = new QLabel(m_topStrip);
    m_sectionLabel->setObjectName(QStringLiteral("lblPBXtype"));
    m_sectionLabel->setGeometry(twips::rect(300, 120, 5295, 495));
    m_sectionLabel->setFont(arialFont(20.25, true));
    m_sectionLabel->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);

    // Left to right; the tab order runs from the guide button leftwards.
    m_phoneBookButton =
        makeSectionButton(QStringLiteral(":/shell/phonebook.svg"), QStringLiteral("ספר טלפונים"), 9720, 1335);
    m_directoryButton = makeSectionButton(QStringLiteral(":/shell/list.svg"),
                                          QStringLiteral("רשימת קווים ושלוחות"), 11040, 1335);
    m_guideButton =
        makeSectionButton(QStringLiteral(":/shell/guide.svg"), QStringLiteral("הוראות הפעלה"), 12360, 1335);
    m_exitButton =
        makeSectionButton(QStringLiteral(":/shell/exit.svg"), QStringLiteral("יציאה"), 13680, 1440);
    m_phoneBookButton->setObjectName(QStringLiteral("cmdPhoneB"));
    m_directoryButton->setObjectName(QStringLiteral("cmdList"));
    m_guideButton->setObjectName(QStringLiteral("cmdKVR"));
    m_exitButton->setObjectName(QStringLiteral("cmdExit"));
    m_guideButton->setText(QStringLiteral("הוראות\r\nהפעלה"));
    m_guideButton->setIconSize(QSize(20, 20));
    QWidget::setTabOrder(m_guideButton, m_directoryButton);
    QWidget::setTabOrder(m_directoryButton, m_phoneBookButton);
    QWidget::setTabOrder(m_phoneBookButton, m_exitButton);
    connect(m_guideButton, &QPushButton::clicked, this, &MainWindow::showGuide);
    connect(m_directoryButton, &QPushButton::clicked, this, &MainWindow::showDirectory);
    connect(m_phoneBookButton, &QPushButton::clicked, this, &MainWindow::showPhoneBook);
    connect(m_exitButton, &QPushButton::clicked, this, &MainWindow::close);

    // Backups and the about box, one menu button set apart to the left of the sections.
    m_backupsButton = makeSectionButton(QStringLiteral(":/shell/backups.svg"),
                                        QStringLiteral("גיבויים ופרטי התוכנה"), 8280, 1335);
    m_backupsButton->setObjectName(QStringLiteral("cmdBackups"));
    auto* backupsMenu = new QMenu(m_backupsButton);
    backupsMenu->setLayoutDirection(Qt::RightToLeft);
    QAction* backUpAction =
        backupsMenu->addAction(QStringLiteral("גיבוי עכשיו"), this, &MainWindow::backUpNow);
    backUpAction->setObjectName(QStringLiteral("mnuBackupNow"));
    QAction* restoreAction =
        backupsMenu->addAction(QStringLiteral("שחזור מגיבוי..."), this, &MainWindow::restoreBackup);
    restoreAction->setObjectName(QStringLiteral("mnuRestore"));
    QAction* folderAction =
        backupsMenu->addAction(QStringLiteral("פתיחת תיקיית הגיבויים"), this, &MainWindow::openBackupsFolder);
    folderAction->setObjectName(QStringLiteral("mnuOpenBackups"));
    backupsMenu->addSeparator();
    QAction* aboutAction = backupsMenu->addAction(QStringLiteral("אודות..."), this, &MainWindow::showAbout);
    aboutAction->setObjectName(QStringLiteral("mnuAbout"));
    m_backupsButton->setMenu(backupsMenu);
    QWidget::setTabOrder(m_exitButton, m_backupsButton);

    m_workArea = new QWidget(central);
    m_workArea->setObjectName(QStringLiteral("workArea"));
    m_workArea->setGeometry(0, twips::toPx(topStripHeight), width(),
                            height() - twips::toPx(topStripHeight) - twips::toPx(bottomStripHeight));

    m_bottomStrip = new BannerStrip(central);
    m_bottomStrip->setObjectName(QStringLiteral("Picture3"));
    m_bottomStrip->setGeometry(0, height() - twips::toPx(bottomStripHeight), width(),
                               twips::toPx(bottomStripHeight));

    m_creditLine = new QLabel(appinfo::creditLine, m_bottomStrip);
    m_creditLine->setObjectName(QStringLiteral("lblMEM"));
    m_creditLine->setGeometry(twips::rect(13200, 120, 1695, 375));
    m_creditLine->setAlignment(Qt::AlignCenter);
    m_creditLine->setFont(arialFont(14.25));
    m_creditLine->setVisible(creditLineShown(today));

    m_logoLink = new QLabel(m_bottomStrip);
    m_logoLink->setObjectName(QStringLiteral("lblLogo"));
    m_logoLink->setGeometry(twips::rect(360, 120, 2295, 495));
    m_logoLink->setAttribute(Qt::WA_TranslucentBackground);
    m_logoLink->setToolTip(appinfo::makerUrl);
    m_logoLink->setAccessibleName(appinfo::makerUrl);
    m_logoLink->setCursor(Qt::PointingHandCursor); // imgHand's pointer
    m_logoLink->installEventFilter(this);

    // Escape presses m_exitButton while the focus is on the main window's own controls.
    for (QWidget* strip : {m_topStrip, m_bottomStrip}) {
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), strip);
        esc->setContext(Qt::WidgetWithChildrenShortcut);
        connect(esc, &QShortcut::activated, m_exitButton, &QPushButton::click);
    }

    // Enter on a focused button of the working windows presses it.
    qApp->installEventFilter(new EnterPressesButtons(this));

    // The guide window is created here and stays loaded until the program ends.
    m_guide = new GuideWindow(m_workArea, GuideWindow::ReferencePanels::WhenFirstShown);
    m_guide->fillReferenceTablesWhenShown();
    m_guide->show();

    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(300);
    connect(&m_startTimer, &QTimer::timeout, this, &MainWindow::startTimerElapsed);
    m_startTimer.setObjectName(QStringLiteral("Timer1"));
    m_startTimer.start();
}

void MainWindow::attachStore(std::unique_ptr<Store> store)
{
    m_store = std::move(store);
    watchStoreFile();
}

void MainWindow::watchStoreFile()
{
    m_storeFile = {};
    if (!m_store || !QFileInfo(m_store->location()).isFile())
        return;
    m_storeFile = FileIdentity::of(m_store->location());
    // Another program putting a file in place of the store (a restore from the command line)
    // renames it into the store's folder.
    const QString folder = QFileInfo(m_store->location()).absolutePath();
    if (!m_storeFolderWatch.directories().contains(folder)) {
        if (!m_storeFolderWatch.directories().isEmpty())
            m_storeFolderWatch.removePaths(m_storeFolderWatch.directories());
        m_storeFolderWatch.addPath(folder);
    }
}

void MainWindow::checkStoreFile()
{
    if (m_restoring || !m_store || !m_storeFile.isValid())
        return;
    // A dialog of a window that reads the store is open: looked at again once it has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(500, this, &MainWindow::checkStoreFile);
        return;
    }
    const FileIdentity now = FileIdentity::of(m_store->location());
    // Gone for a moment is not replaced: the file is looked at again on the next change.
    if (!now.isValid() || now == m_storeFile)
        return;
    m_restoring = true;
    const QString storePath = m_store->location();
    const OpenSections open = letGoOfStore();
    std::unique_ptr<Store> store;
    QString openError;
    waitOffThread([&] {
        try {
            store = storeFactory().open(storePath);
        } catch (const StoreError& e) {
            openError = storemessages::textFor(e);
        }
    });
    m_restoring = false;
    if (!comeBackOn(std::move(store), open, storePath, openError))
        return;
    MessageDialog::tell(QStringLiteral("קובץ הנתונים הוחלף מחוץ לתוכנה (למשל בשחזור מגיבוי משורת הפקודה).\n"
                                       "הרשימות מוצגות עכשיו מהקובץ החדש."));
}

MainWindow::OpenSections MainWindow::letGoOfStore()
{
    const OpenSections open{!m_directory.isNull(), !m_book.isNull()};
    unloadDirectory();
    unloadPhoneBook();
    releaseStore();
    return open;
}

bool MainWindow::comeBackOn(std::unique_ptr<Store> store, OpenSections open, const QString& storePath,
                            const QString& openError)
{
    attachStore(std::move(store));
    if (!m_store) {
        // Nothing can be shown without the store: the sections stay closed until the next start.
        m_storeWaiter = [] { return false; };
        showGuide();
        MessageDialog::tell(
            QStringLiteral("לא ניתן לפתוח את קובץ הנתונים:\n%1\n%2\nיש להפעיל את התוכנה מחדש.")
                .arg(QDir::toNativeSeparators(storePath), openError));
        return false;
    }
    if (open.directory)
        showDirectory();
    else if (open.book)
        showPhoneBook();
    return true;
}

MainWindow::~MainWindow()
{
    unloadAll();
}

QPushButton* MainWindow::makeSectionButton(const QString& picture, const QString& tip, int left, int width)
{
    auto* b = new PictureButton(picture, tip, m_topStrip);
    b->setToolTip(tip);
    b->setGeometry(twips::rect(left, 0, width, topStripHeight));
    b->setFont(arialFont(9));
    return b;
}

DirectoryWindow* MainWindow::directory() const
{
    return m_directory.data();
}

PhoneBookWindow* MainWindow::phoneBook() const
{
    return m_book.data();
}

void MainWindow::startTimerElapsed()
{
    m_startTimer.stop();
    showGuide();
}

void MainWindow::showGuide()
{
    m_sectionLabel->setText(QStringLiteral("מרכזיות KV"));
    m_guide->show();
    m_guide->raise();
    m_guide->showTelephoneTitle();
    unloadDirectory();
    unloadPhoneBook();
    // The keyboard starts in the guide, where its search and zoom keys work, unless it is
    // there already.
    if (!m_guide->isAncestorOf(QApplication::focusWidget())) {
        if (auto* tree = m_guide->findChild<QWidget*>(QStringLiteral("TVW1")))
            tree->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::showDirectory()
{
    // The user chose a section: the start-up timer must not take it away again.
    m_startTimer.stop();
    m_sectionLabel->setText(QStringLiteral("רשימת קווים ושלוחות"));
    if (!storeAvailable())
        return;
    if (!m_directory)
        m_directory = new DirectoryWindow(*m_store, m_workArea);
    m_directory->move(0, 0);
    m_directory->show();
    m_directory->raise();
    unloadPhoneBook();
    hideGuide();
}

void MainWindow::showPhoneBook()
{
    m_startTimer.stop();
    m_sectionLabel->setText(QStringLiteral("ספר טלפונים"));
    if (!m_store && m_storeWaiter && !m_storeWaiter())
        return;
    if (!m_book && m_store)
        m_book = new PhoneBookWindow(*m_store, m_workArea);
    if (m_book) {
        m_book->move(0, 0);
        m_book->show();
        m_book->raise();
        hideGuide();
    }
    unloadDirectory();
}

void MainWindow::hideGuide()
{
    // Kept loaded as it is, but out of the way of the keyboard: Tab must not reach its controls
    // behind the window in front.
    m_guide->hide();
}

bool MainWindow::storeAvailable()
{
    if (!m_store && m_storeWaiter && !m_storeWaiter())
        return false;
    return m_store != nullptr;
}

void MainWindow::restoreBackup()
{
    StoreFile* file = storeFileOrTell();
    if (!file)
        return;
    const QString storePath = file->filePath();
    if (m_store->isReadOnly()) {
        MessageDialog::tell(QStringLiteral("קובץ הנתונים פתוח לקריאה בלבד, ולכן אי אפשר לשחזר לתוכו גיבוי."));
        return;
    }
    storebackup::BackupFile chosen;
    storebackup::RecordCounts inBackup;
    {
        RestoreBackupDialog dialog(storePath, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        chosen = dialog.chosen();
        inBackup = dialog.chosenCounts();
    }
    if (chosen.path.isEmpty())
        return;
    // The question names what changes, beside today's counts; Enter alone takes nothing back.
    if (MessageDialog::ask(restoreQuestion(chosen, inBackup, storePath),
                           MessageDialog::DefaultButton::Cancel) != MessageDialog::Answer::Ok)
        return;

    // The windows that read the store and the store itself are let go while the file is
    // replaced; the window takes no clicks meanwhile, but keeps painting.
    const OpenSections open = letGoOfStore();
    m_restoring = true;
    centralWidget()->setEnabled(false);
    RestoreOutcome outcome = restoreAndReopen(storePath, chosen.path, m_clock());
    centralWidget()->setEnabled(true);
    m_restoring = false;

    if (!comeBackOn(std::move(outcome.store), open, storePath, outcome.openError))
        return;
    if (outcome.restored)
        MessageDialog::tell(
            QStringLiteral("הגיבוי מתאריך %1 שוחזר.\nהנתונים הקודמים נשמרו בקובץ:\n%2")
                .arg(RestoreBackupDialog::shownDate(chosen), MessageDialog::leftToRight(outcome.keptPath)));
    else
        MessageDialog::tell(
            QStringLiteral("השחזור נכשל, והנתונים הנוכחיים נשארו כפי שהיו.\n%1").arg(outcome.error));
}

void MainWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

StoreFile* MainWindow::storeFileOrTell()
{
    if (m_restoring || !storeAvailable())
        return nullptr;
    StoreFile* file = m_store->file();
    if (!file) {
        MessageDialog::tell(QStringLiteral("גיבוי ושחזור אפשריים רק כשהנתונים נשמרים בקובץ."));
        return nullptr;
    }
    return file;
}

void MainWindow::backUpNow()
{
    StoreFile* file = storeFileOrTell();
    if (!file)
        return;
    // The day's backup may be under way on the same connection: this copy takes its place.
    if (m_storeReleasing)
        m_storeReleasing();
    m_restoring = true;
    centralWidget()->setEnabled(false);
    QString error;
    const QString made = ::backUpNow(*file, m_clock().date(), &error);
    centralWidget()->setEnabled(true);
    m_restoring = false;
    if (made.isEmpty())
        MessageDialog::tell(QStringLiteral("הגיבוי נכשל, ולא נשמר קובץ.\n%1").arg(error));
    else
        MessageDialog::tellSaved(made);
}

void MainWindow::openBackupsFolder()
{
    StoreFile* file = storeFileOrTell();
    if (!file)
        return;
    try {
        QDesktopServices::openUrl(QUrl::fromLocalFile(storebackup::makeFolderFor(file->filePath())));
    } catch (const StoreError& e) {
        MessageDialog::tell(storemessages::textFor(e));
    }
}

void MainWindow::showAbout()
{
    AboutDialog dialog(m_store.get(), this);
    dialog.exec();
}

void MainWindow::openMakerSite()
{
    openLink(appinfo::makerUrl);
}

bool MainWindow::openLink(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

void MainWindow::unloadDirectory()
{
    delete m_directory.data();
}

void MainWindow::unloadPhoneBook()
{
    delete m_book.data();
}

void MainWindow::unloadAll()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_startTimer.stop();
    unloadDirectory();
    unloadPhoneBook();
    releaseStore();
}

void MainWindow::releaseStore()
{
    if (m_store && m_storeReleasing)
        m_storeReleasing();
    m_store.reset();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // The store's file is being replaced: the program ends only once it is whole again.
    if (m_restoring) {
        e->ignore();
        return;
    }
    unloadAll();
    e->accept();
    QCoreApplication::quit();
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (!isMinimized() && size() != twips::size(clientWidth, clientHeight))
        resize(twips::size(clientWidth, clientHeight));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_logoLink && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        openMakerSite();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}
