// The printed reports side by side, in one run: the directory report and the phone book for
// 10,000 entries and the whole guide booklet, each written to a PDF file, in milliseconds per
// page. Goals: the phone book and the booklet each within twice the directory report's cost
// per page, and the whole booklet (with its bookmarks and links) within one second.
//
//   bench_printing [ENTRIES [RUNS]]     defaults: 10000 entries, 5 runs

#include "bench/BenchTables.h"
#include "printing/DirectoryReport.h"
#include "printing/GuideBooklet.h"
#include "printing/PrintDocument.h"
#include "printing/Printers.h"
#include "printing/StoreReports.h"
#include "shell/AppInfo.h"
#include "store/SqlCipherStore.h"
#include "widgets/FlexGridModel.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace
{

qint64 cpuNow()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Figures {
    double bestMs = 0, medianMs = 0, bestCpuMs = 0;
};

// Runs write runs times; the best and median wall-clock time and the best processor time.
Figures measure(int runs, const std::function<bool()>& write)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const qint64 c0 = cpuNow();
        if (!write()) {
            std::fprintf(stderr, "a report could not be written\n");
            std::exit(1);
        }
        cpu.push_back(double(cpuNow() - c0) / 1e6);
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall.front(), wall[wall.size() / 2], cpu.front()};
}

// A store with the given number of phone book entries.
std::unique_ptr<SqlCipherStore> phoneBookStore(const QString& path, int entries)
{
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    QRandomGenerator rng(1234);
    const QStringList first = {QStringLiteral("אבי"), QStringLiteral("דנה"),  QStringLiteral("יעל"),
                               QStringLiteral("רון"), QStringLiteral("Adam"), QStringLiteral("Eve")};
    const QStringList last = {QStringLiteral("כהן"), QStringLiteral("לוי"), QStringLiteral("מזרחי"),
                              QStringLiteral("Smith")};
    auto tx = db->beginTransaction();
    for (int i = 0; i < entries; ++i) {
        const QString name = first.at(rng.bounded(int(first.size()))) + u' ' +
                             last.at(rng.bounded(int(last.size()))) + u' ' + QString::number(i);
        db->insert(schema::Table::PhoneBook,
                   {name, QStringLiteral("03-%1").arg(rng.bounded(10000000), 7, 10, QLatin1Char('0')),
                    QStringLiteral("05%1").arg(rng.bounded(100000000), 8, 10, QLatin1Char('0')),
                    QStringLiteral("רחוב הרצל %1").arg(i), QStringLiteral("user%1@example.org").arg(i),
                    QString()});
    }
    tx->commit();
    return db;
}

void row(const char* what, int pages, const Figures& f, double directoryPerPage)
{
    std::printf("%-34s %6d %10.1f %10.1f %12.3f %12.3f %10.3f %8.2fx\n", what, pages, f.bestMs, f.medianMs,
                f.bestMs / pages, f.medianMs / pages, f.bestCpuMs / pages,
                directoryPerPage > 0 ? (f.bestMs / pages) / directoryPerPage : 1.0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int entries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    printers::setTestPrinters({}, {}, dir.path(), QPageSize::A4); // PDF files on A4, whatever is installed

    const ReportTable directory = directoryReportTable(entries);
    const int directoryPages = int(planPages(entries, report::rowsPerPage).size());

    const auto store = phoneBookStore(QDir(dir.path()).filePath(appinfo::storeFileName), entries);
    QElapsedTimer readTime;
    readTime.start();
    const ReportTable phoneBook = storereports::phoneBookTable(*store);
    const double readMs = double(readTime.nsecsElapsed()) / 1e6;
    const int phoneBookPages = int(planPages(int(phoneBook.rows.size()), report::rowsPerPage).size());

    const std::shared_ptr<GuideBooklet> booklet = GuideBooklet::wholeGuide(guide::Telephone::System);
    const int bookletPages = int(booklet->plan().pages.size());

    const auto writeTable = [&](const ReportTable& t) {
        return [&pdf, &t] {
            TableDocument doc(t);
            return savePdf(doc, pdf);
        };
    };
    // The booklet a few more times: it is short, so single runs vary more.
    const Figures d = measure(runs, writeTable(directory));
    const Figures p = measure(runs, writeTable(phoneBook));
    const Figures b = measure(runs * 4, [&] { return savePdf(*booklet, pdf); });
    const Figures bPages = measure(runs * 4, [&] {
        auto device = printers::openPdf(pdf, booklet->documentName());
        return booklet->print(*device);
    });

    std::printf("%-34s %6s %10s %10s %12s %12s %10s %9s\n", "report", "pages", "best ms", "median ms",
                "best ms/page", "median/page", "cpu/page", "vs list");
    const double perPage = d.bestMs / directoryPages;
    row("directory report", directoryPages, d, perPage);
    row("phone book report", phoneBookPages, p, perPage);
    row("guide booklet (PDF with navigation)", bookletPages, b, perPage);
    row("guide booklet (pages only)", bookletPages, bPages, perPage);
    std::printf("\n%d entries; phone book read from the store in %.1f ms (not in the figures above)\n",
                entries, readMs);
    std::printf("goals: phone book and booklet <= 2x the directory report per page; whole booklet <= 1000 ms "
                "(best %.1f ms)\n",
                b.bestMs);
    return 0;
}
