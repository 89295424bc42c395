// Start-up probe: `bench_startup app` starts the real program (store, main window, guide) and
// `bench_startup bare` a bare Qt window of the same size, right to left, with Hebrew labels and
// a 30-row Hebrew tree. Each prints, once its window is exposed and the event loop has gone
// idle, the wall-clock time (ns since the epoch) and the processor time the process has used
// so far (ns, every thread, the dynamic loader included), then quits. The real program prints
// a third figure: the processor time once the store is open and attached, which the helper
// thread that opens it may finish after the window is idle.
// bench/startup.sh starts both many times, in turn, and compares the medians.

#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

namespace
{
long long clockNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Waits until the window is exposed, lets the queued events run, then reports; `then` runs
// after the report (by default the program quits).
void reportWhenIdle(QWidget* w, std::function<void()> then)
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

void quit()
{
    std::printf("\n");
    QCoreApplication::exit(0);
}

// The reference: what any Qt program that shows a Hebrew window and a tree has to do.
int bareWindow(QApplication& app)
{
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QWidget w;
    w.setWindowTitle(QStringLiteral("חלון עברי"));
    w.setFixedSize(twips::size(15105, 9240));
    auto* layout = new QVBoxLayout(&w);
    auto* strip = new QHBoxLayout;
    for (const char* text : {"מרכזיות", "הוראות הפעלה", "רשימת קווים ושלוחות", "ספר טלפונים", "יציאה"})
        strip->addWidget(new QLabel(QString::fromUtf8(text)));
    layout->addLayout(strip);
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (int i = 0; i < 30; ++i) {
        auto* item = new QTreeWidgetItem(tree, {QStringLiteral("פעולה מספר %1 בטלפון").arg(i + 1)});
        item->setForeground(0, i % 3 == 0 ? Qt::red : Qt::blue);
    }
    tree->expandAll();
    layout->addWidget(tree);
    auto* title = new QLabel(QStringLiteral("טלפון חכם מסדרת 773X"));
    layout->addWidget(title);
    w.show();
    reportWhenIdle(&w, quit);
    return app.exec();
}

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
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0)
        return bareWindow(app);
    setUpApplication();
    StartupOptions options;
    options.onShown = [](MainWindow& w) {
        // The 300 ms timer is left out of the measure.
        w.startTimer().stop();
        reportWhenIdle(&w, [&w] { reportWhenStoreAttached(&w); });
    };
    return runProgram(app, options);
}
