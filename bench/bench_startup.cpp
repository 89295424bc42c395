// Start-up probe: `bench_startup` starts the real program (store, main window, guide) and
// prints, once its window is exposed and the event loop has gone idle, the wall-clock time (ns
// since the epoch) and the processor time the process has used so far (ns, every thread, the
// dynamic loader included), then a third figure: the processor time once the store is open and
// attached, which the helper thread that opens it may finish after the window is idle.
// bench/startup.sh starts it and the bare reference window (`bench_bare_window`, its own
// program) many times, in turn, and compares the medians.

#include "bench/StartupProbe.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace
{
using namespace startupprobe;

// Polls until the window holds its store, then prints the processor time used by then.
void reportWhenStoreAttached(MainWindow* w)
{
    if (!w->hasStore()) {
        QTimer::singleShot(1, w, [w] { reportWhenStoreAttached(w); });
        return;
    }
    std::printf(" %lld", clockNs(CLOCK_PROCESS_CPUTIME_ID));
    quit();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    setUpApplication();
    StartupOptions options;
    options.onShown = [](MainWindow& w) {
        // The 300 ms timer is left out of the measure.
        w.startTimer().stop();
        reportWhenIdle(&w, [&w] { reportWhenStoreAttached(&w); });
    };
    return runProgram(app, options);
}
