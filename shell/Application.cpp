#include "shell/Application.h"

#include "core/common/StoreMessages.h"
#include "shell/AppInfo.h"
#include "shell/Commands.h"
#include "shell/DailyBackup.h"
#include "shell/MainWindow.h"
#include "shell/ProgramStore.h"
#include "shell/SingleInstance.h"
#include "store/StoreBackup.h"
#include "widgets/MessageDialog.h"

#include "shell/StoreRestoring.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// A store that cannot be opened is named with the store's own text.
void tellStartFailure(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("startFailure"));
    box.exec();
}
// Why the store file did not open at start, beyond the message.
struct RecoveryOffer {
    QString storePath;
    bool inUse = false;             // another program held it locked all the while
    storebackup::BackupFile backup; // found damaged: the newest good backup, when there is one
};

// Opens the store. A file that another program holds locked is tried again until retryMs have
// passed; only a file the quick integrity check found damaged gets a backup to offer (found
// here, on the opening thread: each backup tried costs a key derivation).
std::unique_ptr<Store> openThroughLocks(const StoreLocation& location, int retryMs, RecoveryOffer& offer,
                                        QString* message)
{
    QElapsedTimer waited;
    waited.start();
    bool triedAfterGood = false;
    for (;;) {
        offer = {};
        std::unique_ptr<Store> db = openStoreAt(location, message);
        const QString path = chooseStorePath(location);
        if (db || !QFileInfo(path).isFile())
            return db;
        offer.storePath = path;
        switch (storebackup::probe(path, appinfo::storePassword)) {
        case storebackup::FileState::InUse:
            offer.inUse = true;
            if (waited.elapsed() >= retryMs)
                return nullptr;
            QThread::msleep(250);
            break;
        case storebackup::FileState::Damaged:
            offer.backup = storebackup::newestGoodBackup(path, appinfo::storePassword);
            return nullptr;
        case storebackup::FileState::Good:
            // The lock it waited for may have gone just now: once more.
            if (triedAfterGood)
                return nullptr;
            triedAfterGood = true;
            break;
        case storebackup::FileState::Unreadable:
            return nullptr;
        }
    }
}

// Asks whether to try a store that is in use again.
bool askToRetryInUse(const QString& storePath)
{
    return MessageDialog::ask(QStringLiteral("קובץ הנתונים תפוס כרגע על ידי תוכנה אחרת:\n%1\n\n"
                                             "אפשר לחכות שהתוכנה האחרת תסיים ולנסות שוב.\nלנסות שוב עכשיו?")
                                  .arg(MessageDialog::leftToRight(storePath))) == MessageDialog::Answer::Ok;
}

// Offers the newest good backup in place of a damaged store. Refused, nothing is touched and
// null is answered; accepted, the store as it was is kept in the backups folder, the backup
// takes its place and is opened.
std::unique_ptr<Store> offerRecovery(const RecoveryOffer& offer, QString* message)
{
    const QString question = QStringLiteral("קובץ הנתונים פגום או שלא ניתן לקרוא אותו:\n%1\n\n"
                                            "לשחזר את הגיבוי התקין האחרון, מתאריך %2?\n"
                                            "הקובץ הנוכחי יישמר בתיקיית הגיבויים.")
                                 .arg(QDir::toNativeSeparators(offer.storePath),
                                      offer.backup.date.toString(QStringLiteral("dd/MM/yyyy")));
    if (MessageDialog::ask(question) != MessageDialog::Answer::Ok)
        return nullptr;
    try {
        storebackup::restore(offer.storePath, offer.backup.path, appinfo::storePassword,
                             QDateTime::currentDateTime());
        return SqlCipherStore::open(offer.storePath, appinfo::storePassword);
    } catch (const StoreError& e) {
        *message += QStringLiteral("\n\n") + e.text();
        return nullptr;
    }
}
} // namespace

QString storeWindowTitle(const QString& title, const QString& storePath)
{
    return QStringLiteral("%1 — %2").arg(title, QDir::toNativeSeparators(storePath));
}

bool loadQtHebrew()
{
    // Once per application: a second call finds it installed.
    static QPointer<QTranslator> installed; // goes with the application that owns it
    if (installed)
        return true;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Hebrew, QLocale::Israel), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = translator.release();
    return true;
}

void setUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("kvrdesk"));
    QCoreApplication::setOrganizationName(QStringLiteral("kvrdesk"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KVR מרכזיות"));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // Without the translation Qt's own dialogs and menus stay English; the program still runs.
    loadQtHebrew();
}

int runProgram(QApplication& app, const StartupOptions& options)
{
    QGuiApplication::setQuitOnLastWindowClosed(true);
    StoreOpening::Opener opener = options.openStore;
    // A store that is there but in use or damaged: what to offer the user.
    auto recovery = std::make_shared<RecoveryOffer>();
    const StoreLocation location = defaultStoreLocation(options.storePath);
    const int retryMs = options.inUseRetryMs;
    if (!opener) {
        opener = [location, retryMs, recovery](QString* message) {
            return openThroughLocks(location, retryMs, *recovery, message);
        };
    }
    StoreOpening opening(std::move(opener));
    // Declared before the window, which stops it before it closes the store.
    DailyBackup backup;
    MainWindow w(nullptr);
    bool failed = false;
    // The directory and phone book need the store: a click on them before it is open waits.
    // When it cannot be opened the user is told and the program ends with status 1.
    auto attach = [&w, &opening, &failed, &backup, &options, recovery, location, retryMs] {
        if (w.hasStore())
            return true;
        if (failed)
            return false;
        QString message;
        std::unique_ptr<Store> db = opening.take(&message);
        // A lock is never taken for damage: the user waits and tries again, or ends.
        while (!db && recovery->inUse && askToRetryInUse(recovery->storePath))
            waitOffThread([&] { db = openThroughLocks(location, retryMs, *recovery, &message); });
        if (!db && !recovery->backup.path.isEmpty())
            db = offerRecovery(*recovery, &message);
        if (!db) {
            failed = true;
            // Hiding the last window must not end the program with status 0 before the
            // status 1 below.
            QGuiApplication::setQuitOnLastWindowClosed(false);
            w.hide();
            tellStartFailure(message);
            QCoreApplication::exit(1);
            return false;
        }
        const bool readOnly = db->isReadOnly();
        // The title bar names the store that is open.
        w.setWindowTitle(storeWindowTitle(w.windowTitle(), db->location()));
        // The first start of a day backs the store file up (a store we may only read is left
        // alone; a database server is backed up by its own administration).
        if (auto* file = dynamic_cast<SqlCipherStore*>(db.get()); file && !readOnly)
            backup.start(*file, options.today ? options.today() : QDate::currentDate());
        w.attachStore(std::move(db));
        if (readOnly)
            MessageDialog::tell(storemessages::readOnlyNotice());
        return true;
    };
    w.setStoreWaiter(attach);
    // The day's backup copies from the window's store: it stops before the store is let go.
    w.setStoreReleasing([&backup] { backup.stop(); });
    QObject::connect(&opening, &StoreOpening::finished, &w, attach);

    if (options.instance)
        QObject::connect(options.instance, &SingleInstance::showAsked, &w, &MainWindow::bringToFront);
    w.show();
    opening.startWhenShown(w);
    if (options.onShown)
        QTimer::singleShot(0, &w, [&w, &options] { options.onShown(w); });
    return app.exec();
}

int runProgram(int argc, char** argv)
{
    // Options and commands run without a window; a command that draws (a report) needs the
    // offscreen platform where no display is set.
    QString storePath;
    if (argc > 1) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The window's application below gets argv untouched by this one.
        std::vector<char*> args(argv, argv + argc);
        int count = argc;
        QGuiApplication app(count, args.data());
        setUpApplication();
        int status = 0;
        QStringList arguments = QCoreApplication::arguments();
        QString error;
        if (!takeStoreOption(arguments, &storePath, &error)) {
            std::fputs(error.toLocal8Bit().constData(), stderr);
            return 2;
        }
        if (runCommandLine(arguments, &status, storePath))
            return status;
    }
    QApplication app(argc, argv);
    setUpApplication();
    // A second copy shows nothing and does not open the store: it asks the running copy to come
    // to the front and ends.
    SingleInstance instance(QStringLiteral("kvrdesk"));
    if (!instance.acquire()) {
        instance.askRunningCopyToShow();
        return 0;
    }
    StartupOptions options;
    options.storePath = storePath;
    options.instance = &instance;
    return runProgram(app, options);
}
