#include "shell/Application.h"

#include "core/common/StoreMessages.h"
#include "shell/Commands.h"
#include "shell/DailyBackup.h"
#include "shell/MainWindow.h"
#include "shell/ProgramStore.h"
#include "shell/SingleInstance.h"
#include "widgets/MessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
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
} // namespace

QString storeWindowTitle(const QString& title, const QString& storePath)
{
    return QStringLiteral("%1 — %2").arg(title, QDir::toNativeSeparators(storePath));
}

void setUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("kvrdesk"));
    QCoreApplication::setOrganizationName(QStringLiteral("kvrdesk"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KVR מרכזיות"));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

int runProgram(QApplication& app, const StartupOptions& options)
{
    StoreOpening::Opener opener = options.openStore;
    if (!opener) {
        opener = [location = defaultStoreLocation(options.storePath)](QString* message) {
            return openStoreAt(location, message);
        };
    }
    StoreOpening opening(std::move(opener));
    // Declared before the window: it outlives it and ends its copy last.
    DailyBackup backup;
    MainWindow w(nullptr);
    bool failed = false;
    // The directory and phone book need the store: a click on them before it is open waits.
    // When it cannot be opened the user is told and the program ends with status 1.
    auto attach = [&w, &opening, &failed, &backup, &options] {
        if (w.hasStore())
            return true;
        if (failed)
            return false;
        QString message;
        std::unique_ptr<Store> db = opening.take(&message);
        if (!db) {
            failed = true;
            w.hide();
            tellStartFailure(message);
            QCoreApplication::exit(1);
            return false;
        }
        const bool readOnly = db->isReadOnly();
        // The title bar names the store that is open.
        w.setWindowTitle(storeWindowTitle(w.windowTitle(), db->location()));
        // The first start of a day backs the store up (a store we may only read is left alone).
        if (!readOnly)
            backup.start(db->location(), options.today ? options.today() : QDate::currentDate());
        w.attachStore(std::move(db));
        if (readOnly)
            MessageDialog::tell(storemessages::readOnlyNotice());
        return true;
    };
    w.setStoreWaiter(attach);
    QObject::connect(&opening, &StoreOpening::finished, &w, attach);

    w.show();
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
    // A second copy ends at once: it shows nothing and does not open the store.
    SingleInstance instance(QStringLiteral("kvrdesk"));
    if (!instance.acquire())
        return 0;
    StartupOptions options;
    options.storePath = storePath;
    return runProgram(app, options);
}
