// Prints how long the data exchange takes on a real encrypted store in a temporary folder:
// the CSV export of the directory beside the sqlcipher shell's own CSV export of the same
// table in the same run, the Excel export, the preview and the commit of a CSV import, and the
// import of a file of vCards. Each figure is the best of a few rounds, as wall-clock time and
// as the processor time really used (on a machine shared with other work the second shows
// the program's own cost).
// Run: QT_QPA_PLATFORM=offscreen <build>/bin/bench_exchange [records] [importRows] [rounds]

#include "core/exchange/Csv.h"
#include "core/exchange/Export.h"
#include "core/exchange/FileExchange.h"
#include "core/exchange/ImportPlan.h"
#include "core/exchange/VCard.h"
#include "shell/AppInfo.h"
#include "store/SqlCipherStore.h"
#include "widgets/ImportPreviewDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace
{

// Keeps the best wall-clock and processor time of several rounds; the huge starting values let the
// first round's figures replace them.
struct Cost {
    double wallMs = 1e18;
    double cpuMs = 1e18;
};

// User plus system time in ms for who: RUSAGE_SELF for this process, RUSAGE_CHILDREN for children
// already waited for. For example, 2 s and 500000 µs gives 2000 + 500 = 2500 ms.
double cpuMsNow(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
           (double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
}

// The best of rounds runs of work; prepare runs before each, untimed.
Cost best(int rounds, const std::function<void()>& prepare, const std::function<void()>& work,
          int who = RUSAGE_SELF)
{
    // Wall and processor minima are kept apart, so the two figures may come from different rounds;
    // with zero rounds both stay at 1e18.
    Cost cost;
    for (int r = 0; r < rounds; ++r) {
        // An empty prepare, passed as {}, is skipped; what prepare does lies outside both clocks.
        if (prepare)
            prepare();
        const double cpu = cpuMsNow(who);
        QElapsedTimer wall;
        wall.start();
        work();
        cost.wallMs = std::min(cost.wallMs, double(wall.nsecsElapsed()) / 1e6);
        cost.cpuMs = std::min(cost.cpuMs, cpuMsNow(who) - cpu);
    }
    return cost;
}

void print(const char* what, const Cost& cost, const char* goal)
{
    // One line per figure: the label padded to 58 characters, then wall and processor ms and the
    // goal in brackets.
    std::printf("%-58s %9.1f ms wall %9.1f ms cpu   (%s)\n", what, cost.wallMs, cost.cpuMs, goal);
}

void fail(const QString& text)
{
    // Any unexpected result stops the whole benchmark with status 1, so no figure is printed for
    // work that went wrong.
    std::fprintf(stderr, "bench_exchange: %s\n", qPrintable(text));
    std::exit(1);
}

std::unique_ptr<SqlCipherStore> freshStore(const QString& path)
{
    // Any file left at path is removed first, so createEmpty always starts from nothing.
    QFile::remove(path);
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    return SqlCipherStore::open(path, appinfo::storePassword);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Arguments are read with atoi, so text that is not a number counts as 0.
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int importRows = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString storePath = folder.filePath(QStringLiteral("price.mdb"));
    const schema::Table extensions = schema::Table::Extensions;

    // The directory gets records extensions numbered from 1000000 upward, with fifty departments
    // cycling.
    auto db = freshStore(storePath);
    {
        // All inserts share one transaction, committed once at the end.
        auto tx = db->beginTransaction();
        for (int i = 0; i < records; ++i)
            db->insert(extensions,
                       {QString::number(1000000 + i), QStringLiteral("שלוחה %1 קומה שנייה").arg(i),
                        QStringLiteral("מחלקת מכירות %1").arg(i % 50)});
        tx->commit();
    }
    std::printf("directory of %d records, import of %d rows / vCards, best of %d rounds\n", records,
                importRows, rounds);

    // CSV: the program's export beside the shell's.
    const QString csvPath = folder.filePath(QStringLiteral("out.csv"));
    // The program's whole export, with the list read again in its order each round.
    const Cost csv = best(rounds, {}, [&] {
        const QString problem =
            exchange::exportRows(extensions, csvPath, exchange::recordsInListOrder(*db, extensions));
        if (!problem.isEmpty())
            fail(problem);
    });
    const QString shellPath = folder.filePath(QStringLiteral("shell.csv"));
    // The shell script supplies the key, turns on headers and CSV mode, sends the table's rows to
    // shellPath, and points output back to stdout.
    const QByteArray script = QStringLiteral("PRAGMA key = '%1';\n.headers on\n.mode csv\n.output %2\n"
                                             "SELECT * FROM \"%3\";\n.output stdout\n")
                                  .arg(appinfo::storePassword, shellPath, schema::tableName(extensions))
                                  .toUtf8();
    // Measured with RUSAGE_CHILDREN, the shell's processor time only counts once waitForFinished
    // has reaped it.
    const Cost shell = best(
        rounds, {},
        [&] {
            QProcess sqlcipher;
            sqlcipher.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), storePath});
            sqlcipher.write(script);
            sqlcipher.closeWriteChannel();
            // A shell that runs over 120 s or exits non-zero stops the run, printing its error
            // output.
            if (!sqlcipher.waitForFinished(120000) || sqlcipher.exitCode() != 0)
                fail(QStringLiteral("the sqlcipher shell failed: ") +
                     QString::fromUtf8(sqlcipher.readAllStandardError()));
        },
        RUSAGE_CHILDREN);
    // The three parts of the export are timed one by one: ordered from the last read round feeds
    // the CSV forming, and bytes from the last forming round feeds the file writing.
    QList<QStringList> ordered;
    const Cost reading = best(rounds, {}, [&] { ordered = exchange::recordsInListOrder(*db, extensions); });
    QByteArray bytes;
    const Cost forming =
        best(rounds, {}, [&] { bytes = exchange::writeCsv(exchange::exportHeader(extensions), ordered); });
    const Cost saving = best(rounds, {}, [&] {
        if (const QString problem = exchange::writeFileWhole(csvPath, bytes); !problem.isEmpty())
            fail(problem);
    });
    print("CSV export (program)", csv, "goal <= 2x the shell");
    print("  of which: the list read in its order", reading, "part");
    print("  of which: the CSV text made", forming, "part");
    print("  of which: the file written whole", saving, "part");
    print("CSV export (sqlcipher shell, .mode csv)", shell, "the reference");
    std::printf("%-58s %9.2f x wall %9.2f x cpu\n", "  program / shell", csv.wallMs / shell.wallMs,
                csv.cpuMs / shell.cpuMs);
    // The sizes let a difference in the two exports' output show beside the times.
    std::printf("  files: program %lld bytes, shell %lld bytes\n", qint64(QFileInfo(csvPath).size()),
                qint64(QFileInfo(shellPath).size()));

    const QString xlsxPath = folder.filePath(QStringLiteral("out.xlsx"));
    // The same exportRows call as the CSV export, this time given the .xlsx path.
    print("XLSX export",
          best(rounds, {},
               [&] {
                   const QString problem = exchange::exportRows(
                       extensions, xlsxPath, exchange::recordsInListOrder(*db, extensions));
                   if (!problem.isEmpty())
                       fail(problem);
               }),
          "goal <= 3000 ms");

    // A CSV import into the full directory: numbers not yet in it.
    QList<QStringList> incoming;
    // Import numbers start at 20000000, above every directory number while records stays below
    // 19,000,000, so the plan should count each row as added.
    for (int i = 0; i < importRows; ++i)
        incoming.append({QString::number(20000000 + i), QStringLiteral("עובד חדש %1").arg(i),
                         QStringLiteral("מחלקה %1").arg(i % 30)});
    const QString importPath = folder.filePath(QStringLiteral("in.csv"));
    // The import file is written by the program's own export.
    if (const QString problem = exchange::exportRows(extensions, importPath, incoming); !problem.isEmpty())
        fail(problem);
    exchange::ImportPlan plan;
    print("CSV import preview: read and plan",
          best(rounds, {},
               [&] {
                   // plan from the last round is kept for the commit below; a plan that is not ok,
                   // or adds a different count, stops the run.
                   plan = exchange::planImportFile(*db, extensions, importPath);
                   if (!plan.ok() || plan.counts().added != importRows)
                       fail(QStringLiteral("unexpected plan: ") + plan.problem);
               }),
          "goal <= 500 ms with the window");
    print("CSV import preview: read, plan and preview window shown",
          best(rounds, {},
               [&] {
                   // This round builds its own plan and moves it into the dialog; the header is
                   // copied first because shown is moved from afterwards.
                   exchange::ImportPlan shown = exchange::planImportFile(*db, extensions, importPath);
                   const QStringList header = shown.fileHeader;
                   // The dialog's replanner reads the same file again, with a column mapping, a
                   // progress callback and a sheet name.
                   const ImportPreviewDialog::Replanner replan =
                       [&](const exchange::ColumnMapping* m, const QString& sheet,
                           const exchange::ImportProgress& progress) {
                           return exchange::planImportFile(*db, extensions, importPath, m, progress, sheet);
                       };
                   ImportPreviewDialog preview(*db, std::move(shown), header,
                                               exchange::guessMapping(extensions, header), replan, nullptr);
                   preview.show();
                   // One pass of the event loop lets the shown dialog do its queued work; the
                   // dialog is destroyed as the lambda ends, still inside the timed part.
                   QApplication::processEvents();
               }),
          "goal <= 500 ms");
    // Each commit goes into a copy of the full store, made untimed.
    const QString copyPath = folder.filePath(QStringLiteral("copy.mdb"));
    std::unique_ptr<SqlCipherStore> copy;
    // The main connection is closed before the store file is copied; db is not used past this
    // point.
    db.reset();
    print("CSV import commit",
          best(
              rounds,
              [&] {
                  // The previous round's connection to the copy is closed before its file is
                  // removed and copied again.
                  copy.reset();
                  QFile::remove(copyPath);
                  QFile::copy(storePath, copyPath);
                  copy = SqlCipherStore::open(copyPath, appinfo::storePassword);
              },
              [&] {
                  // The plan made against the full store is committed into the fresh copy; any
                  // other added count stops the run.
                  if (exchange::commitPlan(*copy, plan).added != importRows)
                      fail(QStringLiteral("the commit added too few"));
              }),
          "goal <= 1000 ms");
    // The last copy's connection is closed before the vCard part.
    copy.reset();

    // vCards into an empty phone book: read, planned and written.
    QList<QStringList> entries;
    // Each phone-book entry has six fields: name, two phone numbers, address, e-mail and a note.
    for (int i = 0; i < importRows; ++i)
        entries.append({QStringLiteral("דנה כהן %1").arg(i), QStringLiteral("050-%1").arg(1000000 + i),
                        QStringLiteral("03-%1").arg(5000000 + i),
                        QStringLiteral("רחוב הרצל %1, תל אביב").arg(i),
                        QStringLiteral("dana%1@example.com").arg(i), QStringLiteral("לקוח ותיק, שורה אחת")});
    const QString vcfPath = folder.filePath(QStringLiteral("in.vcf"));
    // The vCard file is written by exportRows for the phone-book table to the .vcf path.
    if (const QString problem = exchange::exportRows(schema::Table::PhoneBook, vcfPath, entries);
        !problem.isEmpty())
        fail(problem);
    const QString bookPath = folder.filePath(QStringLiteral("book.mdb"));
    std::unique_ptr<SqlCipherStore> book;
    exchange::ImportPlan cards;
    // read and write begin at 1e18 and keep their own minima across the rounds of the whole
    // import.
    Cost read, write;
    // Each round starts on a newly made empty store, so every commit writes the same number of
    // entries.
    const Cost whole = best(
        rounds, [&] { book = freshStore(bookPath); },
        [&] {
            QElapsedTimer part;
            // The planning is timed alone; part is restarted afterwards, so the commit's time
            // leaves out the planning.
            part.start();
            const double cpu = cpuMsNow(RUSAGE_SELF);
            cards = exchange::planImportFile(*book, schema::Table::PhoneBook, vcfPath);
            read.wallMs = std::min(read.wallMs, double(part.nsecsElapsed()) / 1e6);
            read.cpuMs = std::min(read.cpuMs, cpuMsNow(RUSAGE_SELF) - cpu);
            part.restart();
            const double cpu2 = cpuMsNow(RUSAGE_SELF);
            if (exchange::commitPlan(*book, cards).added != importRows)
                fail(QStringLiteral("the vCard import added too few: ") + cards.problem);
            write.wallMs = std::min(write.wallMs, double(part.nsecsElapsed()) / 1e6);
            write.cpuMs = std::min(write.cpuMs, cpuMsNow(RUSAGE_SELF) - cpu2);
        });
    print("vCard import: read and plan", read, "part of the whole");
    print("vCard import: commit", write, "part of the whole");
    print("vCard import: whole", whole, "goal <= 1000 ms");
    return 0;
}
