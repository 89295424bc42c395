// The libraries that only some commands need are not loaded by a start: the program comes up
// with the guide and its store without them, and each is loaded by the first command that
// uses it, which then does its work.

#include "core/exchange/Csv.h"
#include "core/exchange/Export.h"
#include "core/exchange/Xlsx.h"
#include "printing/PdfNavigation.h"
#include "printing/PdfPages.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ProgramStore.h"
#include "store/PgStore.h"
#include "tests/support/TempStore.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// The libraries in question, by the start of their file names (or their plugin folder). Qt
// Network is needed by nothing: the single-copy check talks over the system's own socket. The
// pictures a start shows need no image format or icon engine plugin.
const QStringList libraries{QStringLiteral("libpq.so"),          QStringLiteral("libqpdf.so"),
                            QStringLiteral("libxlsxwriter.so"),  QStringLiteral("libcsv.so"),
                            QStringLiteral("libzip.so"),         QStringLiteral("kvrdesk-pdf-navigation"),
                            QStringLiteral("libpoppler-qt6.so"), QStringLiteral("kvrdesk-pdf-pages"),
                            QStringLiteral("libQt6Network.so"),  QStringLiteral("imageformats/"),
                            QStringLiteral("iconengines/")};

// Those of them that the process has mapped.
QStringList loadedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    const QString text = QString::fromLocal8Bit(maps.readAll());
    QStringList found;
    for (const QString& name : libraries) {
        if (text.contains(QLatin1Char('/') + name))
            found << name;
    }
    return found;
}

enum class Use { ServerConnection, Workbook, WorkbookRead, CsvFile, PdfNavigation, PdfPreview };

// Runs one use of a library in dir; false when the command failed.
bool use(Use what, const QString& dir)
{
    switch (what) {
    case Use::ServerConnection:
        // The library is loaded by the attempt; no server answers in an empty folder.
        try {
            PgStore::connect(QStringLiteral("host=%1 dbname=none connect_timeout=2").arg(dir));
            return false;
        } catch (const StoreError&) {
            return true;
        }
    case Use::Workbook: {
        const QString path = dir + QStringLiteral("/list.xlsx");
        return exchange::exportXlsxFile(path, QStringLiteral("שלוחות"), {QStringLiteral("שם")},
                                        {{QStringLiteral("אבי")}})
                   .isEmpty() &&
               QFile(path).size() > 0;
    }
    case Use::WorkbookRead: {
        const QString path = dir + QStringLiteral("/read.xlsx");
        if (!exchange::exportXlsxFile(path, QStringLiteral("שלוחות"), {QStringLiteral("שם")},
                                      {{QStringLiteral("אבי")}})
                 .isEmpty())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const exchange::CsvTable table = exchange::readXlsx(file.readAll());
        return table.ok() && table.header == QStringList{QStringLiteral("שם")} &&
               table.rows == QList<QStringList>{{QStringLiteral("אבי")}};
    }
    case Use::CsvFile: {
        const exchange::CsvTable table = exchange::readCsv("number,name\r\n101,\"Avi, Levi\"\r\n");
        return table.ok() &&
               table.rows == QList<QStringList>{{QStringLiteral("101"), QStringLiteral("Avi, Levi")}};
    }
    case Use::PdfNavigation: {
        const QString path = dir + QStringLiteral("/booklet.pdf");
        {
            QPdfWriter pdf(path);
            QPainter p(&pdf);
            p.drawText(100, 100, QStringLiteral("עמוד 1"));
            pdf.newPage();
            p.drawText(100, 100, QStringLiteral("עמוד 2"));
        }
        QString error;
        const bool added = pdfnavigation::addNavigation(path, {{QStringLiteral("שני"), 2}},
                                                        {{1, {0, 0, 50, 20}, 2}}, &error);
        QFile f(path);
        return added && f.open(QIODevice::ReadOnly) && f.readAll().contains("/Outlines");
    }
    case Use::PdfPreview: {
        // A page painted black; the preview's renderer draws it.
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&bytes);
            QPainter p(&pdf);
            p.fillRect(QRect(0, 0, pdf.width(), pdf.height()), Qt::black);
        }
        QString why;
        const std::unique_ptr<PdfPages> pages = PdfPages::open(bytes.data(), &why);
        if (!pages || pages->pageCount() != 1)
            return false;
        const QImage page = pages->render(0, 72);
        return !page.isNull() && page.pixelColor(page.width() / 2, page.height() / 2) == QColor(Qt::black);
    }
    }
    return false;
}
} // namespace

Q_DECLARE_METATYPE(Use)

class TestLibrariesOnFirstUse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startLoadsNone();
    void eachIsLoadedByItsFirstUse_data();
    void eachIsLoadedByItsFirstUse();
};

void TestLibrariesOnFirstUse::startLoadsNone()
{
    QCOMPARE(loadedLibraries(), QStringList());
    TempStore ts;
    StartupOptions options;
    options.openStore = [&ts](QString* message) { return openProgramStore(ts.folder(), message); };
    bool attached = false;
    QStringList loadedWhenUp{QStringLiteral("(not started)")};
    options.onShown = [&](MainWindow& w) {
        attached = QTest::qWaitFor([&w] { return w.hasStore(); }, 10000);
        QTest::qWait(50); // the guide comes up after the store
        loadedWhenUp = loadedLibraries();
        w.close();
    };
    QCOMPARE(runProgram(*qobject_cast<QApplication*>(QCoreApplication::instance()), options), 0);
    QVERIFY(attached);
    QCOMPARE(loadedWhenUp, QStringList());
}

void TestLibrariesOnFirstUse::eachIsLoadedByItsFirstUse_data()
{
    QTest::addColumn<Use>("what");
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("server") << Use::ServerConnection << QStringList{QStringLiteral("libpq.so")};
    QTest::newRow("workbook") << Use::Workbook << QStringList{QStringLiteral("libxlsxwriter.so")};
    QTest::newRow("workbook read") << Use::WorkbookRead << QStringList{QStringLiteral("libzip.so")};
    QTest::newRow("csv") << Use::CsvFile << QStringList{QStringLiteral("libcsv.so")};
    QTest::newRow("pdf") << Use::PdfNavigation
                         << QStringList{QStringLiteral("libqpdf.so"),
                                        QStringLiteral("kvrdesk-pdf-navigation")};
    QTest::newRow("preview") << Use::PdfPreview
                             << QStringList{QStringLiteral("libpoppler-qt6.so"),
                                            QStringLiteral("kvrdesk-pdf-pages")};
}

void TestLibrariesOnFirstUse::eachIsLoadedByItsFirstUse()
{
    QFETCH(Use, what);
    QFETCH(QStringList, loaded);
    const QStringList before = loadedLibraries();
    for (const QString& name : loaded)
        QVERIFY2(!before.contains(name), qPrintable(name));
    QTemporaryDir dir;
    QVERIFY(use(what, dir.path()));
    const QStringList after = loadedLibraries();
    for (const QString& name : loaded)
        QVERIFY2(after.contains(name), qPrintable(name));
}

QTEST_MAIN(TestLibrariesOnFirstUse)
#include "test_libraries_on_first_use.moc"
