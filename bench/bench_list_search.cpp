// Figures for the search of the directory and the phone book windows: every keystroke of a set
// of typed queries (each typed key by key, then taken back) filters the list and repaints it,
// at 1,000 and 100,000 records; the median, 95th percentile and worst time per keystroke are
// printed, and for the directory the time of one sort by the name heading. A keystroke should
// cost at most 5 ms at 1,000 records and 30 ms at 100,000 (median, Release build). Each time is
// given twice: on the wall clock and in the processor time of the program's thread, which a
// machine shared with other work does not inflate.
//
// Run: build/bin/bench_list_search            (prints a table; not a test)

#include "BenchDirectory.h"
#include "KeystrokeFigures.h"
#include "directory/DirectoryWindow.h"
#include "phonebook/PhoneBookWindow.h"
#include "shell/AppInfo.h"
#include "store/SqlCipherStore.h"
#include "widgets/GridView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace
{

const QStringList typed = {
    QStringLiteral("ומשפחה 123"), // narrows step by step to a few rows
    QStringLiteral("מחלקה 7"),    // a department: a tenth of the rows and more
    QStringLiteral("0455"),       // a number fragment
    QStringLiteral("משפחה"),      // every row
    QStringLiteral("ם"),          // a final letter, every row
    QStringLiteral("זזזז"),       // nothing
};

// The phone book: n entries with a name, two telephone numbers, an address and an e-mail.
void fillPhoneBook(const QString& path, int n)
{
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    db->exec("BEGIN");
    db->exec("DELETE FROM my_phone");
    const QByteArray sql =
        QStringLiteral(
            "WITH RECURSIVE k(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM k WHERE x < %1)"
            " INSERT INTO my_phone SELECT 'שם פרטי ומשפחה ' || x, '054-' || (1000000 + x),"
            " '03-' || (5000000 + x * 7), 'רחוב הרצל ' || (x % 200), 'name' || x || '@example.org', ''"
            " FROM k")
            .arg(n)
            .toUtf8();
    db->exec(sql.constData());
    db->exec("COMMIT");
}

qint64 threadCpuNanos()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Shows the window and lets it be exposed, so that a repaint really paints.
bool showExposed(QWidget& w)
{
    w.show();
    QElapsedTimer t;
    t.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    return w.windowHandle() && w.windowHandle()->isExposed();
}

struct Typing {
    QList<qint64> wall, cpu;
};

// Types every query key by key and takes it back, rounds times over; each keystroke sets the
// box's text (which filters) and paints the list's viewport.
Typing typeQueries(QLineEdit* box, QWidget* viewport, int rounds)
{
    Typing nanos;
    auto keystroke = [&](const QString& text) {
        QElapsedTimer t;
        t.start();
        const qint64 cpu = threadCpuNanos();
        box->setText(text);
        viewport->repaint();
        nanos.cpu.append(threadCpuNanos() - cpu);
        nanos.wall.append(t.nsecsElapsed());
    };
    for (int round = 0; round < rounds; ++round) {
        for (const QString& query : typed) {
            for (qsizetype k = 1; k <= query.size(); ++k)
                keystroke(query.left(k));
            for (qsizetype k = query.size() - 1; k >= 0; --k)
                keystroke(query.left(k));
        }
    }
    return nanos;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(appinfo::storeFileName);
    SqlCipherStore::createEmpty(path, appinfo::storePassword);

    std::printf("%-11s %8s %6s %25s %25s %25s %14s\n", "list", "records", "keys", "median ms (wall / cpu)",
                "p95 ms (wall / cpu)", "worst ms (wall / cpu)", "name sort ms");
    auto print = [](const char* list, int n, const Typing& typing, const QString& sort) {
        const KeystrokeFigures wall = keystrokeFigures(typing.wall);
        const KeystrokeFigures cpu = keystrokeFigures(typing.cpu);
        std::printf("%-11s %8d %6d %14.3f / %8.3f %14.3f / %8.3f %14.3f / %8.3f %14s\n", list, n,
                    wall.keystrokes, wall.median, cpu.median, wall.p95, cpu.p95, wall.worst, cpu.worst,
                    qPrintable(sort));
    };
    for (int n : {1000, 100000}) {
        fillDirectoryTable(path, n);
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        DirectoryWindow w(*db, nullptr);
        if (!showExposed(w))
            return 1;
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* grid = w.findChild<GridView*>(QStringLiteral("GridData"));
        if (!box || !grid || grid->rows() != n + 1)
            return 1;
        const Typing typing = typeQueries(box, grid->viewport(), n > 10000 ? 3 : 20);
        // One click on the name heading: the rows sorted, the search applied to them again.
        QElapsedTimer t;
        t.start();
        const qint64 cpu = threadCpuNanos();
        Q_EMIT grid->horizontalHeader()->sectionClicked(1);
        grid->viewport()->repaint();
        const QString sort = QStringLiteral("%1 / %2")
                                 .arg(double(t.nsecsElapsed()) / 1e6, 0, 'f', 1)
                                 .arg(double(threadCpuNanos() - cpu) / 1e6, 0, 'f', 1);
        print("directory", n, typing, sort);
    }
    for (int n : {1000, 100000}) {
        fillPhoneBook(path, n);
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        PhoneBookWindow w(*db, nullptr);
        if (!showExposed(w))
            return 1;
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("txtSerch"));
        auto* list = w.findChild<QListView*>(QStringLiteral("List1"));
        if (!box || !list || list->model()->rowCount() != n)
            return 1;
        print("phone book", n, typeQueries(box, list->viewport(), n > 10000 ? 3 : 20), QStringLiteral("-"));
    }
    return 0;
}
