// Figures for the search of the directory window: every keystroke of a set of typed queries
// (each typed key by key, then taken back) filters the list and repaints the grid, at 1,000 and
// 100,000 records; the median, 95th percentile and worst time per keystroke are printed, and
// the time of one sort by the name heading. A keystroke should cost at most 5 ms at 1,000
// records and 30 ms at 100,000 (median, Release build).
//
// Run: build/bin/bench_list_search            (prints a table; not a test)

#include "directory/DirectoryWindow.h"
#include "shell/AppInfo.h"
#include "store/SqlCipherStore.h"
#include "widgets/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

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

void fillTable(const QString& path, int n)
{
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    db->exec("BEGIN");
    db->exec("DELETE FROM stations");
    const QByteArray sql =
        QStringLiteral("WITH RECURSIVE k(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM k WHERE x < %1)"
                       " INSERT INTO stations SELECT (x * 7919) % %1 + 1,"
                       " 'שם פרטי ומשפחה ' || x, 'מחלקה ' || (x % 40) FROM k")
            .arg(n)
            .toUtf8();
    db->exec(sql.constData());
    db->exec("COMMIT");
}

struct Figures {
    double median, p95, worst; // milliseconds
    int keystrokes;
};

Figures figures(QList<qint64> nanos)
{
    std::sort(nanos.begin(), nanos.end());
    const auto at = [&](double q) { return double(nanos.at(qsizetype(q * double(nanos.size() - 1)))) / 1e6; };
    return {at(0.5), at(0.95), double(nanos.last()) / 1e6, int(nanos.size())};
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

    std::printf("%10s %11s %12s %12s %12s %14s\n", "records", "keystrokes", "median ms", "p95 ms", "worst ms",
                "name sort ms");
    for (int n : {1000, 100000}) {
        fillTable(path, n);
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        DirectoryWindow w(*db, nullptr);
        w.show();
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* grid = w.findChild<FlexGrid*>(QStringLiteral("GridData"));
        if (!box || !grid || grid->rows() != n + 1)
            return 1;
        QList<qint64> nanos;
        // One keystroke: the box's text changes (which filters and chooses the first row), then
        // the grid is painted with the rows now shown.
        auto keystroke = [&](const QString& text) {
            QElapsedTimer t;
            t.start();
            box->setText(text);
            grid->viewport()->repaint();
            nanos.append(t.nsecsElapsed());
        };
        for (int round = 0; round < (n > 10000 ? 3 : 20); ++round) {
            for (const QString& query : typed) {
                for (qsizetype k = 1; k <= query.size(); ++k)
                    keystroke(query.left(k));
                for (qsizetype k = query.size() - 1; k >= 0; --k)
                    keystroke(query.left(k));
            }
        }
        QElapsedTimer t;
        t.start();
        QHeaderView* heading = grid->horizontalHeader();
        Q_EMIT heading->sectionClicked(1);
        grid->viewport()->repaint();
        const double sortMs = double(t.nsecsElapsed()) / 1e6;
        const Figures f = figures(nanos);
        std::printf("%10d %11d %12.3f %12.3f %12.3f %14.1f\n", n, f.keystrokes, f.median, f.p95, f.worst,
                    sortMs);
    }
    return 0;
}
