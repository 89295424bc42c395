// Prints how the import grows with the file: the time and the peak memory of importing a
// contacts CSV file (UTF-8, and Windows-1255) at two sizes: planned, through the command line
// with --dry-run and for real, and shown in the window's preview until its plan is whole (with
// the time its first rows took to show); and of a vCard whose note is one long
// QUOTED-PRINTABLE value at two sizes. Each line gives the peak as a multiple of the file's
// size and the ratio of the two sizes' figures (4 for a file four times as large when the
// cost is proportional to the size). Each measurement runs in a process of its own, so that
// its peak is its own.
// Run: QT_QPA_PLATFORM=offscreen <build>/bin/bench_import_scaling [smallMB] [noteKB]

#include "core/exchange/FileExchange.h"
#include "core/exchange/ImportPlan.h"
#include "core/exchange/TextFiles.h"
#include "shell/AppInfo.h"
#include "shell/Commands.h"
#include "shell/ExchangeCommands.h"
#include "store/SqlCipherStore.h"
#include "widgets/ImportPreviewDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace
{

// "VmHWM" (the peak) of this process in kB.
long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// A contacts list as a mail program writes it, of about bytes bytes; in Windows-1255 when
// asked, as an older desktop mail program writes it.
void writeContacts(const QString& path, qint64 bytes, bool windows1255 = false)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        std::exit(1);
    f.write("First Name,Last Name,Mobile Phone,Business Phone,Home Phone,E-mail Address,Notes\r\n");
    QByteArray chunk;
    for (qint64 i = 0; f.size() < bytes; ++i) {
        const QString row = QStringLiteral("דנה%1,לוי,050-%2,03-%3,,dana%1@example.co.il,לקוחה ותיקה\r\n")
                                .arg(i)
                                .arg(i % 10000000, 7, 10, QLatin1Char('0'))
                                .arg(i % 1000000, 7, 10, QLatin1Char('0'));
        if (windows1255) {
            for (const QChar c : row) // the Hebrew letters are 0xE0 on in the code page
                chunk += c.unicode() >= 0x05D0 ? char(0xE0 + (c.unicode() - 0x05D0)) : char(c.unicode());
        } else {
            chunk += row.toUtf8();
        }
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
}

// One card whose note is noteBytes of Hebrew as QUOTED-PRINTABLE, in lines of 76.
void writeQuotedPrintableCard(const QString& path, qint64 noteBytes)
{
    QByteArray note;
    const QByteArray letters = QStringLiteral("שלום עולם ").toUtf8();
    while (note.size() < noteBytes)
        note += letters;
    QByteArray encoded;
    int column = 0;
    for (char c : note) {
        const QByteArray piece = QByteArray("=") + QByteArray(1, c).toHex().toUpper();
        if (column + piece.size() > 75) {
            encoded += "=\r\n";
            column = 0;
        }
        encoded += piece;
        column += int(piece.size());
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        std::exit(1);
    f.write("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Levi;Dana;;;\r\nFN:Dana Levi\r\nTEL;CELL:050-1234567\r\n"
            "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:");
    f.write(encoded);
    f.write("\r\nEND:VCARD\r\n");
}

// In the child: imports path into a fresh store as mode says, then prints the time taken,
// the peak memory, the rows planned and the time to the preview's first rows.
int child(const QString& mode, const QString& path)
{
    QTemporaryDir dir;
    const QString storePath = dir.filePath(QStringLiteral("price.mdb"));
    SqlCipherStore::createEmpty(storePath, appinfo::storePassword);
    QElapsedTimer timer;
    timer.start();
    qint64 rows = 0, firstRowsMs = -1;
    if (mode.startsWith(QLatin1String("cli"))) {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        CommandContext context{{QStringLiteral("phonebook"), path}, outStream, errStream, [&](QString*) {
                                   return std::unique_ptr<Store>(
                                       SqlCipherStore::open(storePath, appinfo::storePassword));
                               }};
        if (mode == QLatin1String("cli-dry"))
            context.args.append(QStringLiteral("--dry-run"));
        if (runImportCommand(context) != 0) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(err));
            return 1;
        }
        outStream.flush();
        // The summary's first figure: the records added (or that would be).
        const QString summary = out.trimmed().split(QLatin1Char('\n')).last();
        rows = summary.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(',')).toLongLong();
    } else {
        const std::unique_ptr<SqlCipherStore> store = SqlCipherStore::open(storePath, appinfo::storePassword);
        if (mode == QLatin1String("preview")) {
            // As the window does it: the first rows under the bar, the rest while shown.
            auto planner = std::make_unique<exchange::FilePlanner>(*store, schema::Table::PhoneBook, path);
            exchange::ImportPlan plan;
            if (!planner->stepToFirstRows(plan))
                planner.reset();
            const QStringList header = plan.fileHeader;
            const exchange::ColumnMapping mapping = plan.mapping;
            ImportPreviewDialog preview(*store, std::move(plan), header, mapping, {}, nullptr);
            preview.keepPlanning(std::move(planner));
            preview.show();
            QCoreApplication::processEvents();
            firstRowsMs = timer.elapsed();
            while (preview.planning())
                QCoreApplication::processEvents();
            rows = preview.plan().rows.size();
        } else {
            rows = exchange::planImportFile(*store, schema::Table::PhoneBook, path).rows.size();
        }
    }
    std::printf("%lld %ld %lld %lld\n", timer.elapsed(), peakKb(), rows, firstRowsMs);
    return 0;
}

struct Figures {
    double ms = 0;
    double peakMb = 0;
    qint64 rows = 0;
    qint64 firstRowsMs = -1;
};

Figures measure(const QString& mode, const QString& path)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, path});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "child failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    return {parts.value(0).toDouble(), parts.value(1).toDouble() / 1024.0, parts.value(2).toLongLong(),
            parts.value(3).toLongLong()};
}

void report(const char* what, const QString& mode, const QString& small, const QString& large)
{
    const double smallMb = double(QFile(small).size()) / (1 << 20);
    const double largeMb = double(QFile(large).size()) / (1 << 20);
    const Figures a = measure(mode, small), b = measure(mode, large);
    std::printf("%s\n", what);
    for (const auto& [mb, f] : {std::pair(smallMb, a), std::pair(largeMb, b)}) {
        std::printf("  %8.1f MB file: %9.0f ms, peak %8.1f MB = %5.2f x file (%lld rows)", mb, f.ms, f.peakMb,
                    f.peakMb / mb, f.rows);
        if (f.firstRowsMs >= 0)
            std::printf(", first rows shown at %lld ms", f.firstRowsMs);
        std::printf("\n");
    }
    std::printf("  sizes %.2f : 1, time %.2f : 1, peak %.2f : 1; goal: peak <= 3 x file + 100 MB (%s)\n",
                largeMb / smallMb, b.ms / std::max(1.0, a.ms), b.peakMb / a.peakMb,
                b.peakMb <= 3 * largeMb + 100 ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const qint64 smallMb = argc > 1 ? QByteArray(argv[1]).toLongLong() : 25;
    const qint64 noteKb = argc > 2 ? QByteArray(argv[2]).toLongLong() : 700;
    QTemporaryDir dir;
    const QString smallCsv = dir.filePath(QStringLiteral("small.csv")),
                  largeCsv = dir.filePath(QStringLiteral("large.csv"));
    writeContacts(smallCsv, smallMb << 20);
    writeContacts(largeCsv, (smallMb * 4) << 20);
    report("contacts CSV, planned", QStringLiteral("plan"), smallCsv, largeCsv);
    report("contacts CSV, kvrdesk import --dry-run", QStringLiteral("cli-dry"), smallCsv, largeCsv);
    report("contacts CSV, kvrdesk import", QStringLiteral("cli"), smallCsv, largeCsv);
    report("contacts CSV, shown in the preview until its plan is whole", QStringLiteral("preview"), smallCsv,
           largeCsv);
    const QString smallLegacy = dir.filePath(QStringLiteral("small-1255.csv")),
                  largeLegacy = dir.filePath(QStringLiteral("large-1255.csv"));
    writeContacts(smallLegacy, smallMb << 20, true);
    writeContacts(largeLegacy, (smallMb * 4) << 20, true);
    report("contacts CSV in Windows-1255, kvrdesk import --dry-run", QStringLiteral("cli-dry"), smallLegacy,
           largeLegacy);
    const QString smallCard = dir.filePath(QStringLiteral("small.vcf")),
                  largeCard = dir.filePath(QStringLiteral("large.vcf"));
    writeQuotedPrintableCard(smallCard, noteKb << 10);
    writeQuotedPrintableCard(largeCard, (noteKb * 4) << 10);
    report("vCard with one long QUOTED-PRINTABLE note", QStringLiteral("plan"), smallCard, largeCard);
    return 0;
}
