// Figures for the store on a database server (printed, never pass/fail). Given a connection
// string to an empty database on a local server (bench/server.sh makes one):
//   - filling the directory window with 100,000 records from the server, beside the server's
//     own client copying the same table out (psql's \copy), best of 5 each;
//   - the round trip of one add, one change and one delete (median of 200 each);
//   - how long after another desk's change the feed tells of it, and the open list shows it.

#include "directory/DirectoryWindow.h"
#include "store/ChangeFeed.h"
#include "store/Cursor.h"
#include "store/PgStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr int records = 100000;

double msSince(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double psqlCopyMs(const QString& connection)
{
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("psql"), {connection, QStringLiteral("-qc"),
                                         QStringLiteral("\\copy stations TO STDOUT WITH (FORMAT csv)")});
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            return -1;
        best = std::min(best, msSince(t));
    }
    return best;
}

// Waits until done() holds, letting events run; the time it took in ms.
template <class Done> double waitFor(Done done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return msSince(t);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_server CONNECTION\n");
        return 2;
    }
    const QString connection = QString::fromLocal8Bit(argv[1]);
    auto db = PgStore::connect(connection);
    db->exec(QStringLiteral("DELETE FROM stations; INSERT INTO stations SELECT (x * 7919) % %1 + 1, "
                            "'שם פרטי ומשפחה ' || x, 'מחלקה ' || (x % 40) FROM generate_series(1, %1) AS x")
                 .arg(records));

    // The window's whole fill: read, sort by number, put into the grid.
    DirectoryWindow w(*db, nullptr);
    w.show();
    double fillBest = 1e9;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        w.fillList();
        fillBest = std::min(fillBest, msSince(t));
    }
    double readBest = 1e9;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const TableRows rows = db->readTable(schema::Table::Extensions, {});
        readBest = std::min(readBest, msSince(t));
    }
    const double copy = psqlCopyMs(connection);
    std::printf("the store's read of the table alone:        %.1f ms (best of 5)\n", readBest);
    std::printf("directory fill, %d records from the server: %.1f ms (best of 5)\n", records, fillBest);
    std::printf("psql \\copy of the same table:               %.1f ms (best of 5)\n", copy);
    std::printf("fill / \\copy:                                %.2fx (goal <= 1.5x)\n", fillBest / copy);

    // Round trips on a small table of their own.
    std::vector<double> add, change, remove;
    for (int i = 0; i < 200; ++i) {
        const QString number = QString::number(900000 + i);
        QElapsedTimer t;
        t.start();
        db->insertUnique(schema::Table::OutsideLines, {number, QStringLiteral("קו"), QStringLiteral("x")},
                         schema::directory::Number);
        add.push_back(msSince(t));
        const TableRows rows = db->readTable(schema::Table::OutsideLines, {});
        RecordIdentity id{rows.rowids.last(), rows.values.mid(rows.values.size() - 3), {}};
        t.restart();
        db->update(schema::Table::OutsideLines, id, {schema::directory::Name}, {QStringLiteral("קו חדש")});
        change.push_back(msSince(t));
        id.values[schema::directory::Name] = QStringLiteral("קו חדש");
        t.restart();
        db->remove(schema::Table::OutsideLines, id);
        remove.push_back(msSince(t));
    }
    std::printf("round trip, median of 200: add %.2f ms, change %.2f ms, delete %.2f ms (goal <= 20 ms)\n",
                median(add), median(change), median(remove));

    // Another desk's change: when the feed tells of it, and when the open list of 100,000 shows it.
    auto other = PgStore::connect(connection);
    std::vector<double> told, shown;
    int heard = 0;
    QObject::connect(db->changeFeed(), &ChangeFeed::tableChanged, [&heard] { ++heard; });
    // First with the window hidden (it does not fill then): the news alone.
    w.hide();
    for (int i = 0; i < 20; ++i) {
        const int heardBefore = heard;
        QElapsedTimer t;
        t.start();
        other->insert(schema::Table::Extensions, {QString::number(600000 + i), QStringLiteral("חדש"), {}});
        waitFor([&] { return heard > heardBefore; });
        told.push_back(msSince(t));
    }
    w.show();
    w.fillList();
    for (int i = 0; i < 10; ++i) {
        const int fillsBefore = w.fillCount();
        QElapsedTimer t;
        t.start();
        other->insert(schema::Table::Extensions, {QString::number(500000 + i), QStringLiteral("חדש"), {}});
        waitFor([&] { return w.fillCount() > fillsBefore; });
        shown.push_back(msSince(t));
    }
    std::printf("another desk's change: told after %.1f ms (median of 20), shown in the open list of %d "
                "after %.1f ms (median of 10; goal within 1 s)\n",
                median(told), records, median(shown));
    return 0;
}
