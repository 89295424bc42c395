// Lays out the directory report into PDF files and prints the time per page, for a list of
// 1,000 and of 10,000 records, so that the cost per page can be compared as the list grows.
//
//   bench_report                 figures for 1,000 and 10,000 records
//   bench_report N out.pdf       also writes an N-record report to out.pdf (to look at)

#include "bench/BenchTables.h"
#include "printing/DirectoryReport.h"
#include "printing/Printers.h"
#include "widgets/FlexGridModel.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace
{

bool writeReport(const ReportTable& table, const QString& path)
{
    const auto pdf = printers::openPdf(path);
    return printDirectoryReport(*pdf, table);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 3) {
        const int n = QString::fromLocal8Bit(argv[1]).toInt();
        if (!writeReport(directoryReportTable(n), QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "could not write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }

    QTemporaryDir dir;
    // Wall-clock and processor time: on a shared machine the processor time is the steadier figure.
    std::printf("%10s %7s %6s %10s %14s %14s %14s\n", "records", "pages", "runs", "best ms", "best ms/page",
                "median ms/page", "cpu ms/page");
    for (int records : {1000, 10000}) {
        const ReportTable table = directoryReportTable(records);
        const int pages = int(planPages(records, report::rowsPerPage).size());
        const int runs = records >= 10000 ? 3 : 5;
        QList<double> ms, cpu;
        qint64 size = 0;
        for (int run = 0; run < runs; ++run) {
            const QString path = dir.filePath(QStringLiteral("bench-%1.pdf").arg(records));
            QElapsedTimer t;
            t.start();
            const std::clock_t c0 = std::clock();
            if (!writeReport(table, path))
                return 1;
            cpu.append(double(std::clock() - c0) * 1000 / CLOCKS_PER_SEC);
            ms.append(static_cast<double>(t.nsecsElapsed()) / 1e6);
            size = QFileInfo(path).size();
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        std::printf("%10d %7d %6d %10.1f %14.2f %14.2f %14.2f   (%.1f MB PDF)\n", records, pages, runs,
                    ms.front(), ms.front() / pages, ms.at(ms.size() / 2) / pages, cpu.front() / pages,
                    static_cast<double>(size) / 1e6);
    }
    return 0;
}
