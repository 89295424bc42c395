// Figures for the search of the directory and the phone book windows: every keystroke of a set
// of typed queries (each typed key by key, then taken back) filters the list and repaints it,
// at 1,000 and 100,000 records; the median, 95th percentile and worst time per keystroke are
// printed, and for the directory the time of one sort by the name heading. A keystroke should
// cost at most 5 ms at 1,000 records and 30 ms at 100,000 (median, Release build).
//
// Run: build/bin/bench_list_search            (prints a table; not a test)

#include "BenchDirectory.h"
#include "KeystrokeFigures.h"
#include "directory/DirectoryWindow.h"
#include "phonebook/PhoneBookWindow.h"
#include "shell/AppInfo.h"
#include "store/SqlCipherStore.h"
#include "widgets/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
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

// Types every query key by key and takes it back, rounds times over; each keystroke sets the
// box's text (which filters) and paints the list's viewport.
QList<qint64> typeQueries(QLineEdit* box, QWidget* viewport, int rounds)
{
    QList<qint64> nanos;
    auto keystroke = [&](const QString& text) {
        QElapsedTimer t;
        t.start();
        box->setText(text);
        viewport->repaint();
        nanos.append(t.nsecsElapsed());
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

    std::printf("%-11s %10s %11s %12s %12s %12s %14s\n", "list", "records", "keystrokes", "median ms",
                "p95 ms", "worst ms", "name sort ms");
    for (int n : {1000, 100000}) {
        fillDirectoryTable(path, n);
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        DirectoryWindow w(*db, nullptr);
        w.show();
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* grid = w.findChild<FlexGrid*>(QStringLiteral("GridData"));
        if (!box || !grid || grid->rows() != n + 1)
            return 1;
        const QList<qint64> nanos = typeQueries(box, grid->viewport(), n > 10000 ? 3 : 20);
        QElapsedTimer t;
        t.start();
        QHeaderView* heading = grid->horizontalHeader();
        Q_EMIT heading->sectionClicked(1);
        grid->viewport()->repaint();
        const double sortMs = double(t.nsecsElapsed()) / 1e6;
        const KeystrokeFigures f = keystrokeFigures(nanos);
        std::printf("%-11s %10d %11d %12.3f %12.3f %12.3f %14.1f\n", "directory", n, f.keystrokes, f.median,
                    f.p95, f.worst, sortMs);
    }
    for (int n : {1000, 100000}) {
        fillPhoneBook(path, n);
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        PhoneBookWindow w(*db, nullptr);
        w.show();
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("txtSerch"));
        auto* list = w.findChild<QListWidget*>(QStringLiteral("List1"));
        if (!box || !list || list->count() != n)
            return 1;
        const KeystrokeFigures f = keystrokeFigures(typeQueries(box, list->viewport(), n > 10000 ? 3 : 20));
        std::printf("%-11s %10d %11d %12.3f %12.3f %12.3f %14s\n", "phone book", n, f.keystrokes, f.median,
                    f.p95, f.worst, "-");
    }
    return 0;
}
