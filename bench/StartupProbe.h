#pragma once
// What both start-up probes share: the report, once the window is exposed and the event loop
// has gone idle, of the wall-clock time (ns since the epoch) and the processor time the process
// has used so far (ns, every thread, the dynamic loader included).

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <functional>

namespace startupprobe
{
inline long long clockNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Waits until the window is exposed, lets the queued events run, then reports; `then` runs
// after the report (by default the program quits).
inline void reportWhenIdle(QWidget* w, std::function<void()> then)
{
    QTimer::singleShot(0, w, [w, then] {
        if (!w->windowHandle() || !w->windowHandle()->isExposed()) {
            reportWhenIdle(w, then);
            return;
        }
        QTimer::singleShot(0, w, [then] {
            std::printf("%lld %lld", clockNs(CLOCK_REALTIME), clockNs(CLOCK_PROCESS_CPUTIME_ID));
            std::fflush(stdout);
            then();
        });
    });
}

inline void quit()
{
    std::printf("\n");
    QCoreApplication::exit(0);
}
} // namespace startupprobe
