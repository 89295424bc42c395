#pragma once
// The main window: top strip with the section label and the four section buttons, the working
// area that holds the guide, directory and phone book windows, and the bottom strip with the
// banner, the web link and the credit line.

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class Store;
class QLabel;
class QPushButton;
class GuideWindow;
class DirectoryWindow;
class PhoneBookWindow;

class frm01Main : public QMainWindow
{
    Q_OBJECT
public:
    // Takes the open store as gDB for the window's lifetime; today decides the credit line.
    // Without a store the window is built but waits for attachStore() before it starts.
    explicit frm01Main(std::unique_ptr<Store> db, QDate today = QDate::currentDate());
    // Makes db the program's store (gDB).
    void attachStore(std::unique_ptr<Store> db);
    bool hasStore() const { return m_db != nullptr; }
    // Called before a window that needs the store is opened while the store is not there yet;
    // answers false when there will be no store, and the window is not opened.
    void setStoreWaiter(std::function<bool()> waiter) { m_storeWaiter = std::move(waiter); }
    ~frm01Main() override;

    // The credit line is shown only after 7 July 2008.
    static bool creditLineShown(const QDate& today);
    // Asks the desktop to open url with its default handler; 1 when it did, 0 otherwise.
    int ExecuteLink(const QString& url);

    void cmdKVR_Click();
    void cmdList_Click();
    void cmdPhoneB_Click();
    void cmdExit_Click();
    void lblLogo_Click();

    QWidget* Picture1;
    QWidget* Picture3;
    QWidget* workArea; // the client area between the strips that holds the child windows
    QLabel* lblPBXtype;
    QLabel* lblMEM;
    QLabel* lblLogo;
    QPushButton* cmdPhoneB;
    QPushButton* cmdList;
    QPushButton* cmdKVR;
    QPushButton* cmdExit;
    QTimer Timer1;

    GuideWindow* guide() const { return m_guide; }
    DirectoryWindow* directory() const;
    PhoneBookWindow* phoneBook() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Timer1_Timer();
    void unloadDirectory();
    void unloadPhoneBook();
    void MDIForm_Unload();
    QPushButton* makeSectionButton(const QString& picture, const QString& tip, int left, int width);

    std::unique_ptr<Store> m_db;
    std::function<bool()> m_storeWaiter;
    GuideWindow* m_guide = nullptr;
    QPointer<DirectoryWindow> m_directory;
    QPointer<PhoneBookWindow> m_book;
    bool m_unloaded = false;
};
