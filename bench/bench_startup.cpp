// Start-up probe: `bench_startup app` starts the real program (store, main window, guide) and
// `bench_startup bare` a bare window of the same size; each prints the wall-clock time (ns since
// the epoch) at which its window is exposed and the event loop has gone idle, then quits.
// bench/startup.sh starts both many times and compares the medians.

#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Waits until the window is exposed, lets the queued events run, then reports and quits.
void reportWhenIdle(QWidget* w)
{
    QTimer::singleShot(0, w, [w] {
        if (!w->windowHandle() || !w->windowHandle()->isExposed()) {
            reportWhenIdle(w);
            return;
        }
        QTimer::singleShot(0, w, [] {
            std::printf("%lld\n", nowNs());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0) {
        QApplication app(argc, argv);
        QWidget w;
        w.setFixedSize(twips::size(15105, 9240));
        w.show();
        reportWhenIdle(&w);
        return app.exec();
    }
    QApplication app(argc, argv);
    setUpApplication();
    StartupOptions options;
    options.onShown = [](MainWindow& w) {
        // The 300 ms timer is left out of the measure.
        w.startTimer().stop();
        reportWhenIdle(&w);
    };
    return runProgram(app, options);
}
