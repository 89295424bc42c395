#include "shell/Application.h"

#include "shell/SingleInstance.h"
#include "shell/StoreOpening.h"
#include "shell/frm01Main.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace
{
// A store that cannot be opened is named with the store's own text, and the program ends.
[[noreturn]] void failStart(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
                    QMessageBox::Ok);
    box.exec();
    std::exit(1);
}
} // namespace

int runProgram(int argc, char** argv, const std::function<void(frm01Main&)>& onShown)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kvrdesk"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KVR מרכזיות"));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);

    // A second copy ends at once: it shows nothing and does not open the store.
    SingleInstance instance(QStringLiteral("kvrdesk"));
    if (!instance.acquire())
        return 0;

    StoreOpening opening(QCoreApplication::applicationDirPath());
    frm01Main w(nullptr);
    // The directory and phone book need the store: a click on them before it is open waits.
    auto attach = [&w, &opening] {
        if (w.hasStore())
            return;
        QString message;
        std::unique_ptr<Store> db = opening.take(&message);
        if (!db) {
            w.hide();
            failStart(message);
        }
        w.attachStore(std::move(db));
    };
    w.setStoreWaiter(attach);
    QObject::connect(&opening, &StoreOpening::finished, &w, attach);

    w.show();
    if (onShown)
        QTimer::singleShot(0, &w, [&w, &onShown] { onShown(w); });
    return app.exec();
}
