#pragma once
// The main window: top strip with the section label and the four section buttons, the working
// area that holds the guide, directory and phone book windows, and the bottom strip with the
// banner, the web link and the credit line.

#include <QDate>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class Store;
class SqlCipherStore;
class QLabel;
class QPushButton;
class GuideWindow;
class DirectoryWindow;
class PhoneBookWindow;

// Which file a path names at a moment: the same identity as long as nobody puts another file in
// its place.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    static FileIdentity of(const QString& path);
    bool isValid() const { return inode != 0; }
    bool operator==(const FileIdentity&) const = default;
};

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Owns the open store for the window's lifetime; today decides the credit line. Without a
    // store the window is built but waits for attachStore() before the directory or the phone
    // book opens.
    explicit MainWindow(std::unique_ptr<Store> store, QDate today = QDate::currentDate());
    ~MainWindow() override;

    // Makes store the program's store, handed to every window that needs it.
    void attachStore(std::unique_ptr<Store> store);
    bool hasStore() const { return m_store != nullptr; }
    // Called before a window that needs the store is opened while the store is not there yet;
    // answers false when there will be no store, and the window is not opened.
    void setStoreWaiter(std::function<bool()> waiter) { m_storeWaiter = std::move(waiter); }

    // Called just before the window lets the store go (at its end, or for a restore): whatever
    // else works on the open store (the day's backup) stops there.
    void setStoreReleasing(std::function<void()> releasing) { m_storeReleasing = std::move(releasing); }
    // The clock that names the copy of the store kept before a restore.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Shows the window in front of the others, from the task bar when it was minimized.
    void bringToFront();

    // The credit line is shown only after 7 July 2008.
    static bool creditLineShown(const QDate& today);

    GuideWindow* guide() const { return m_guide; }
    DirectoryWindow* directory() const;
    PhoneBookWindow* phoneBook() const;
    // The start-up timer that brings the guide to the front once.
    QTimer& startTimer() { return m_startTimer; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showGuide();
    void showDirectory();
    void showPhoneBook();
    void hideGuide();
    void openMakerSite();
    // Puts a backup the user chooses in place of the store: the working windows and the store
    // are let go meanwhile, and the section that was open comes back on the restored store.
    void restoreBackup();
    // Copies the store into today's backup now and tells where it went.
    void backUpNow();
    // Shows the backups folder in the desktop's file manager (made when missing).
    void openBackupsFolder();
    // The open store file; null, after telling the user why, while there is none or the store
    // is on a server.
    SqlCipherStore* storeFileOrTell();

    // Which sections were open when the store was let go, to open them again on the new one.
    struct OpenSections {
        bool directory = false;
        bool book = false;
    };
    OpenSections letGoOfStore();
    // Attaches the store opened again and opens the sections again; without a store, tells
    // why (openError) and keeps the sections closed: false.
    bool comeBackOn(std::unique_ptr<Store> store, OpenSections open, const QString& storePath,
                    const QString& openError);
    // Notices another program putting a new file in place of the open store (a restore from
    // the command line): the store is opened again and the user told.
    void watchStoreFile();
    void checkStoreFile();
    void showAbout();
    // Opens the store when it is not open yet; false when there is none.
    bool storeAvailable();
    // Asks the desktop to open url with its default handler; false when it could not.
    bool openLink(const QString& url);
    void startTimerElapsed();
    void unloadDirectory();
    void unloadPhoneBook();
    void unloadAll();
    void releaseStore();
    QPushButton* makeSectionButton(const QString& picture, const QString& tip, int left, int width);

    QWidget* m_topStrip;
    QWidget* m_bottomStrip;
    QWidget* m_workArea; // the client area between the strips that holds the child windows
    QLabel* m_sectionLabel;
    QLabel* m_creditLine;
    QLabel* m_logoLink;
    QPushButton* m_phoneBookButton;
    QPushButton* m_directoryButton;
    QPushButton* m_guideButton;
    QPushButton* m_exitButton;
    QPushButton* m_backupsButton; // the backups and about menu
    QTimer m_startTimer;

    std::unique_ptr<Store> m_store;
    FileIdentity m_storeFile; // the store file that is open, to notice its replacement
    QFileSystemWatcher m_storeFolderWatch;
    std::function<bool()> m_storeWaiter;
    std::function<void()> m_storeReleasing;
    GuideWindow* m_guide = nullptr;
    QPointer<DirectoryWindow> m_directory;
    QPointer<PhoneBookWindow> m_book;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    bool m_unloaded = false;
    bool m_restoring = false; // the store is let go while a backup takes its place
};
