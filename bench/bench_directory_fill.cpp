// Figures for filling the directory window: fillList (read, rows, sort, the rows in view
// drawn) at 1,000, 10,000 and 100,000 records, wall-clock and processor time, beside the
// sqlcipher shell reading the same rows from the same file, and the peak memory of a process
// showing 100,000 records beside one showing an empty directory.
//
// Run: build/bin/bench_directory_fill            (prints a table; not a test)
//      build/bin/bench_directory_fill --peak FILE (internal: one window on FILE, prints memory)
//      build/bin/bench_directory_fill --repeat N  (fills 100,000 records N times, for a profiler)

#include "bench/BenchDirectory.h"
#include "directory/DirectoryWindow.h"
#include "shell/AppInfo.h"
#include "store/Cursor.h"
#include "store/SqlCipherStore.h"
#include "widgets/GridView.h"
#include "widgets/RecordListProxy.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace
{

// The store the window reads, passing every call on to a backend that can be swapped between
// runs, so that one window can read a newly opened store each time.
class SwitchableStore : public Store
{
public:
    Store* target = nullptr;

    QString location() const override { return target->location(); }
    bool isReadOnly() const override { return target->isReadOnly(); }
    TableRows readTable(schema::Table table, const ReadProgress& progress) override
    {
        return target->readTable(table, progress);
    }
    bool containsText(schema::Table table, int field, const QString& text) override
    {
        return target->containsText(table, field, text);
    }
    bool stillMatches(schema::Table table, const RecordIdentity& record) override
    {
        return target->stillMatches(table, record);
    }
    void insert(schema::Table table, const QStringList& values) override { target->insert(table, values); }
    void insertRecords(schema::Table table, const TableRows& rows) override
    {
        target->insertRecords(table, rows);
    }
    bool insertUnique(schema::Table table, const QStringList& values, int keyField) override
    {
        return target->insertUnique(table, values, keyField);
    }
    void update(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                const QStringList& values) override
    {
        target->update(table, record, fields, values);
    }
    void remove(schema::Table table, const RecordIdentity& record) override { target->remove(table, record); }
    void removeAll(schema::Table table) override { target->removeAll(table); }
    std::unique_ptr<StoreTransaction> beginTransaction() override { return target->beginTransaction(); }
};

GridView* gridOf(DirectoryWindow& w)
{
    return w.findChild<GridView*>(QStringLiteral("GridData"));
}

// "VmHWM" or "VmRSS" of this process in kB.
long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Wall-clock and processor time of one measured piece of work.
struct Cost {
    double wallMs = 1e9;
    double cpuMs = 1e9;
    void keepBest(const Cost& c)
    {
        wallMs = std::min(wallMs, c.wallMs);
        cpuMs = std::min(cpuMs, c.cpuMs);
    }
};

double cpuMsOf(const rusage& r)
{
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// One run of the shell on the store: its start, the key, then the statements given. Its
// processor time is the finished child's.
Cost shellRun(const QString& path, const QByteArray& statements)
{
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlcipher"), {path});
    if (!p.waitForStarted())
        return {};
    p.write("PRAGMA key='" + appinfo::storePassword.toUtf8() + "';\n" + statements);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    Cost c;
    c.wallMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    c.cpuMs = cpuMsOf(after) - cpuMsOf(before);
    return c;
}

int peakChild(const QString& path)
{
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    DirectoryWindow w(*db, nullptr); // loading fills the extensions list
    std::printf("%ld %ld %d\n", statusKb("VmHWM:"), statusKb("VmRSS:"), gridOf(w)->rows() - 1);
    return 0;
}

QList<long> peakOf(const QString& path)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), path});
    p.waitForFinished(-1);
    QList<long> out;
    for (const QByteArray& v : p.readAllStandardOutput().trimmed().split(' '))
        out << v.toLong();
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--peak") == 0)
        return peakChild(QString::fromLocal8Bit(argv[2]));

    const bool repeatOnly = argc == 3 && qstrcmp(argv[1], "--repeat") == 0;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(appinfo::storeFileName);
    const QString emptyPath = QDir(dir.path()).filePath(QStringLiteral("empty.mdb"));
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    SqlCipherStore::createEmpty(emptyPath, appinfo::storePassword);
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    SwitchableStore store;
    store.target = db.get();
    DirectoryWindow w(store, nullptr);
    w.show();
    GridView* grid = gridOf(w);
    if (repeatOnly) {
        fillDirectoryTable(path, 100000);
        for (int run = 0; run < QByteArray(argv[2]).toInt(); ++run)
            w.fillList();
        std::printf("%d rows\n", grid->rows() - 1);
        return 0;
    }

    std::printf("%8s | %18s | %18s | %18s | %12s | %13s\n", "records", "fill wall/cpu ms",
                "shell wall/cpu ms", "shell open wall/cpu", "fill/shell", "fill/shell read");
    QList<double> fills;
    for (int n : {1000, 10000, 100000}) {
        fillDirectoryTable(path, n);
        Cost fill;
        Cost shell;
        Cost shellOpen;
        // The window's fill and the shell's runs take turns, best of 5 each, so that whatever
        // else the machine does weighs on all alike. The shell's whole run includes its start
        // and the key's derivation, which the window's store did once at the program's start:
        // a run that only opens the store tells how much of it that is.
        for (int run = 0; run < 5; ++run) {
            // Every run starts on a newly opened store, as the shell does, so that the store's
            // page cache of an earlier run (which holds a small table whole) does not flatter
            // the smaller tables. The old connection goes once the window's cursor left it.
            auto fresh = SqlCipherStore::open(path, appinfo::storePassword);
            store.target = fresh.get();
            QElapsedTimer t;
            const double cpu0 = processCpuMs();
            t.start();
            w.fillList();
            // Shown: what the fill left for the event loop, then the grid's visible cells drawn.
            QCoreApplication::processEvents();
            grid->viewport()->repaint();
            fill.keepBest({static_cast<double>(t.nsecsElapsed()) / 1e6, processCpuMs() - cpu0});
            db = std::move(fresh);
            shell.keepBest(shellRun(path, "SELECT * FROM stations;\n"));
            shellOpen.keepBest(shellRun(path, "SELECT count(*) FROM sqlite_master;\n"));
        }
        if (grid->rows() != n + 1)
            std::printf("unexpected row count %d\n", grid->rows() - 1);
        fills << fill.cpuMs;
        const double readWall = std::max(shell.wallMs - shellOpen.wallMs, 0.1);
        const double readCpu = std::max(shell.cpuMs - shellOpen.cpuMs, 0.1);
        std::printf("%8d | %8.1f %9.1f | %8.1f %9.1f | %8.1f %9.1f | %5.2f %5.2fx | %5.2f %6.2fx\n", n,
                    fill.wallMs, fill.cpuMs, shell.wallMs, shell.cpuMs, shellOpen.wallMs, shellOpen.cpuMs,
                    fill.wallMs / shell.wallMs, fill.cpuMs / shell.cpuMs, fill.wallMs / readWall,
                    fill.cpuMs / readCpu);
        // The parts, for profiling: reading the table alone, and sorting the filled list again
        // on its number column, descending (what a heading click costs).
        QElapsedTimer t;
        t.start();
        {
            Cursor c(*store.target, schema::Table::Extensions);
        }
        const double cursorMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        t.restart();
        auto* order = qobject_cast<RecordListProxy*>(grid->model());
        order->sort(0, Qt::DescendingOrder);
        const double sortMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        order->sortInBaseOrder(); // the next fills again in number order, as a window just opened
        std::printf("%8s   parts: the store's read alone %.1f ms, a sort of the filled list %.1f ms\n", "",
                    cursorMs, sortMs);
    }
    std::printf("(ratios: wall, processor; \"shell read\" is the shell's whole run less its open)\n");
    std::printf("10x rows, processor time factor: 1k->10k %.1fx, 10k->100k %.1fx (goal <= 11x)\n",
                fills[1] / fills[0], fills[2] / fills[1]);

    const QList<long> empty = peakOf(emptyPath);
    const QList<long> full = peakOf(path);
    if (empty.size() == 3 && full.size() == 3) {
        std::printf("peak memory (VmHWM): empty directory %.1f MB, %ld records %.1f MB, difference %.1f MB "
                    "(goal <= 40 MB)\n",
                    static_cast<double>(empty[0]) / 1024.0, full[2], static_cast<double>(full[0]) / 1024.0,
                    static_cast<double>(full[0] - empty[0]) / 1024.0);
        std::printf("resident (VmRSS):    empty directory %.1f MB, %ld records %.1f MB, difference %.1f MB "
                    "(goal <= 40 MB)\n",
                    static_cast<double>(empty[1]) / 1024.0, full[2], static_cast<double>(full[1]) / 1024.0,
                    static_cast<double>(full[1] - empty[1]) / 1024.0);
    }
    return 0;
}
