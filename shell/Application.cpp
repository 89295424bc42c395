#include "shell/Application.h"

#include "shell/ProgramStore.h"
#include "shell/SingleInstance.h"
#include "shell/frm01Main.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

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

    QString message;
    std::unique_ptr<Database> db = openProgramStore(QCoreApplication::applicationDirPath(), &message);
    if (!db) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok);
        box.exec();
        return 1;
    }

    frm01Main w(std::move(db));
    w.show();
    if (onShown)
        QTimer::singleShot(0, &w, [&w, &onShown] { onShown(w); });
    return app.exec();
}
