// The directory printed through a real CUPS daemon on a cups-pdf queue: from the directory
// window's print button, through the printer choice, to the PDF that CUPS writes. The test
// starts the daemon (and adds the queue) when they are not there and undoes what it did.

#include "directory/DirectoryWindow.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/Printers.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/printing/PdfTools.h"
#include "tests/support/TempStore.h"
#include "widgets/GridView.h"
#include "widgets/PictureButton.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <unistd.h>

namespace
{

// Checks that printing from the directory window goes through a real CUPS queue and produces a
// three-page PDF. initTestCase makes sure lpstat, cupsd and the cups-pdf backend exist, starts
// cupsd as a child process when no scheduler runs and the user is root, and adds the queue with
// lpadmin. m_startedDaemon and m_addedQueue record what it did, so that cleanupTestCase undoes
// only that. The test picks the queue in the printer choice dialog, then waits for one new PDF in
// the cups-pdf output folder and an empty job list.
const QString queue = QStringLiteral("KVR_PDF");

bool schedulerRunning()
{
    // lpstat -r reports whether the scheduler is running.
    return pdftools::run(QStringLiteral("lpstat"), {QStringLiteral("-r")})
        .contains(QLatin1String("scheduler is running"));
}

bool queueExists()
{
    bool ok = false;
    // Only ok is used, since lpstat -p fails for a printer name that does not exist; the printed
    // text is ignored.
    pdftools::run(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}, &ok);
    return ok;
}

// Where cups-pdf puts the files of the user who prints (its "Out" setting).
QString cupsPdfFolder()
{
    // The default applies when the conf file cannot be read or has no Out line; otherwise the last
    // Out line wins.
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : conf.readAll().split('\n')) {
            const QString l = QString::fromUtf8(line).trimmed();
            if (l.startsWith(QLatin1String("Out ")))
                out = l.mid(4).trimmed();
        }
    }
    // ${HOME} is expanded to the home folder of the user running the test.
    out.replace(QLatin1String("${HOME}"), QDir::homePath());
    return out;
}

QStringList pdfsIn(const QString& folder)
{
    // Returns bare file names; callers join them with the folder.
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

} // namespace

class TestPrintThroughCups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void directoryPrintsThroughCups();

private:
    // The cupsd started by the test, if any; it is kept so that cleanupTestCase can stop it.
    QProcess m_cupsd;
    bool m_startedDaemon = false;
    bool m_addedQueue = false;
};

void TestPrintThroughCups::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                       {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
            .isEmpty())
        QSKIP("CUPS is not installed (packages cups and printer-driver-cups-pdf)");
    if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
        QSKIP("the cups-pdf backend is not installed (package printer-driver-cups-pdf)");

    if (!schedulerRunning()) {
        if (geteuid() != 0)
            QSKIP("the CUPS scheduler is not running and only root can start it here");
        // In the foreground, as a child of this test, so that the test can stop it again.
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"), {QStringLiteral("-f")});
        QVERIFY2(m_cupsd.waitForStarted(10000), "cupsd did not start");
        m_startedDaemon = true;
        // qWaitFor polls schedulerRunning for up to 20 seconds.
        if (!QTest::qWaitFor(schedulerRunning, 20000))
            QSKIP(qPrintable(QStringLiteral("cupsd could not be started here: ") +
                             QString::fromLocal8Bit(m_cupsd.readAllStandardError())));
    }
    if (!queueExists()) {
        bool ok = false;
        const QString out = pdftools::run(
            QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), queue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
             QStringLiteral("-E"), QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")},
            &ok);
        QVERIFY2(ok && queueExists(), qPrintable(QStringLiteral("lpadmin could not add the queue: ") + out));
        m_addedQueue = true;
    }
    // Qt's printer list can lag behind CUPS, so this waits up to 10 seconds for the queue to
    // appear.
    QTRY_VERIFY_WITH_TIMEOUT(QPrinterInfo::availablePrinterNames().contains(queue), 10000);
}

void TestPrintThroughCups::cleanupTestCase()
{
    if (m_addedQueue)
        pdftools::run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
    if (m_startedDaemon) {
        // Asks cupsd to stop and kills it if it has not exited within 10 seconds.
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000))
            m_cupsd.kill();
    }
}

void TestPrintThroughCups::directoryPrintsThroughCups()
{
    // 59 records: two full pages and a third with one row.
    TempStore ts;
    QList<QStringList> records;
    // Numbers 200 to 258, giving 60 grid rows with the heading.
    for (int i = 0; i < 59; ++i)
        records.append(
            {QString::number(200 + i), QStringLiteral("עובד %1").arg(i), QStringLiteral("מכירות")});
    ts.insert(QStringLiteral("stations"), records);
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(kit::grid(w)->rows(), 60);
    QVERIFY(kit::button(w, QStringLiteral("cmdPrint"))->isEnabled());
    kit::clickHeading(w, 1); // the user's last sort: by name, descending

    const QString folder = cupsPdfFolder();
    // Files already there beforehand are left out of what counts as new.
    const QStringList before = pdfsIn(folder);
    QStringList listed;
    const auto seen = kit::whenShown<PrinterChoiceDialog>([&](PrinterChoiceDialog* dlg) {
        QListWidget* list = kit::find<QListWidget>(dlg, QStringLiteral("lstPrinter"));
        for (int i = 0; i < list->count(); ++i)
            listed.append(list->item(i)->text());
        const QList<QListWidgetItem*> found = list->findItems(queue, Qt::MatchExactly);
        if (found.isEmpty())
            return;
        // If the queue is listed more than once, the last entry is chosen.
        list->setCurrentItem(found.last());
        QTest::mouseClick(kit::button(dlg, QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QTest::mouseClick(kit::button(w, QStringLiteral("cmdPrint")), Qt::LeftButton);
    QVERIFY(*seen);
    QVERIFY2(listed.contains(queue), qPrintable(listed.join(u',')));
    QCOMPARE(printers::current(), queue);

    // The job goes through the queue; cups-pdf writes one new file.
    QStringList fresh;
    const auto jobDone = [&] {
        fresh = pdfsIn(folder);
        for (const QString& f : before)
            fresh.removeAll(f);
        // Done once a new PDF exists and lpstat -o lists no pending jobs on the queue.
        return !fresh.isEmpty() &&
               pdftools::run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed().isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(jobDone(), qPrintable(QStringLiteral("no PDF from CUPS in ") + folder), 120000);
    QCOMPARE(fresh.size(), 1); // one job for the whole report
    const QString pdf = QDir(folder).filePath(fresh.first());
    int pages = -1;
    // The file may still be being written, so this polls until a positive page count is read.
    QTRY_VERIFY_WITH_TIMEOUT((pages = pdftools::pageCount(pdf)) > 0, 20000);
    QCOMPARE(pages, 3);
    QFile::remove(pdf);
}

QTEST_MAIN(TestPrintThroughCups)
#include "test_print_through_cups.moc"
