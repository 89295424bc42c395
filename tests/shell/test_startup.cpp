// The program's start end to end, on the real application loop: the store opens on a helper
// thread while the windows are built, a section pressed before it is open waits for it, and a
// store that cannot be opened is named to the user and ends the program with status 1 through
// the event loop, leaving the file untouched.

#include "shell/AppInfo.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ProgramStore.h"
#include "shell/SingleInstance.h"
#include "store/SqlCipherStore.h"
#include "tests/support/FileHash.h"
#include "tests/support/TempStore.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace
{
QApplication& application()
{
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

QPushButton* button(QWidget& w, const char* name)
{
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// Answers the start-up failure box once it is up, keeping its text.
void answerFailureBox(QString* text)
{
    auto* poll = new QTimer(&application());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *text = box->text();
            QCOMPARE(box->objectName(), QStringLiteral("startFailure"));
            box->accept();
            poll->deleteLater();
        }
    });
    poll->start(10);
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storeOpensWhileTheWindowsAreBuilt();
    void sectionPressedBeforeTheStoreIsOpenWaitsForIt();
    void badStoreIsNamedAndEndsWithStatusOne_data();
    void badStoreIsNamedAndEndsWithStatusOne();
    void unreachableServerIsNamedWithoutPasswordAndEndsWithStatusOne();
    void secondStartBringsTheRunningWindowToTheFront();
};

void TestStartup::storeOpensWhileTheWindowsAreBuilt()
{
    TempStore ts;
    QSemaphore windowShown;
    std::atomic<bool> openedOnHelperThread = false;
    QThread* const uiThread = QThread::currentThread();
    StartupOptions options;
    options.openStore = [&](QString* message) {
        // The store is opened only once the window is on screen: it cannot be what the
        // window waited for.
        windowShown.acquire();
        openedOnHelperThread = QThread::currentThread() != uiThread;
        return openProgramStore(ts.folder(), message);
    };
    bool hadStoreWhenShown = true;
    bool attached = false;
    options.onShown = [&](MainWindow& w) {
        hadStoreWhenShown = w.hasStore();
        windowShown.release();
        attached = QTest::qWaitFor([&w] { return w.hasStore(); }, 10000);
        w.close();
    };
    QCOMPARE(runProgram(application(), options), 0);
    QVERIFY(!hadStoreWhenShown);
    QVERIFY(attached);
    QVERIFY(openedOnHelperThread);
}

void TestStartup::secondStartBringsTheRunningWindowToTheFront()
{
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    TempStore ts;
    SingleInstance running(QStringLiteral("kvrdesk"));
    QVERIFY(running.acquire());
    StartupOptions options;
    options.openStore = [&ts](QString* message) { return openProgramStore(ts.folder(), message); };
    options.instance = &running;
    bool minimized = false;
    bool secondRefused = false;
    bool secondAsked = false;
    bool inFront = false;
    options.onShown = [&](MainWindow& w) {
        w.showMinimized();
        minimized = QTest::qWaitFor([&w] { return w.isMinimized(); }, 5000);
        // The second start, as main() makes it, from another thread so that this one goes on
        // serving the running copy's events.
        std::unique_ptr<QThread> second(QThread::create([&] {
            SingleInstance other(QStringLiteral("kvrdesk"));
            secondRefused = !other.acquire();
            secondAsked = secondRefused && other.askRunningCopyToShow();
        }));
        second->start();
        inFront = QTest::qWaitFor([&w] { return !w.isMinimized() && w.isVisible(); }, 10000);
        const bool secondEnded = QTest::qWaitFor([&second] { return second->isFinished(); }, 10000);
        second->wait();
        secondAsked = secondAsked && secondEnded;
        w.close();
    };
    QCOMPARE(runProgram(application(), options), 0);
    qunsetenv("XDG_RUNTIME_DIR");
    QVERIFY(minimized);
    QVERIFY(secondRefused);
    QVERIFY(secondAsked);
    QVERIFY(inFront);
}

void TestStartup::sectionPressedBeforeTheStoreIsOpenWaitsForIt()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"101", "Avi", "A"}, {"102", "Gad", "B"}});
    QSemaphore pressing;
    StartupOptions options;
    options.openStore = [&](QString* message) {
        pressing.acquire();
        // Still deriving the key when the press arrives.
        QThread::msleep(150);
        return openProgramStore(ts.folder(), message);
    };
    int rowsShown = -1;
    bool storeBeforePress = true;
    options.onShown = [&](MainWindow& w) {
        storeBeforePress = w.hasStore();
        pressing.release();
        QTest::mouseClick(button(w, "cmdList"), Qt::LeftButton);
        // The press waited for the store, then opened the directory on it.
        auto* grid = w.findChild<QTableView*>(QStringLiteral("GridData"));
        rowsShown = grid && grid->isVisible() ? grid->model()->rowCount() : -1;
        w.close();
    };
    QCOMPARE(runProgram(application(), options), 0);
    QVERIFY(!storeBeforePress);
    QCOMPARE(rowsShown, 2);
}

void TestStartup::badStoreIsNamedAndEndsWithStatusOne_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("damage");     // with content "store": SQL run on a new store
    QTest::addColumn<bool>("pressSection");
    QTest::newRow("not a store") << QByteArray(4096, 'x') << QString() << false;
    QTest::newRow("not a store, directory pressed first") << QByteArray(4096, 'x') << QString() << true;
    QTest::newRow("no store file") << QByteArray() << QString() << false;
    QTest::newRow("extensions without their department field")
        << QByteArray("store")
        << "CREATE TABLE s2 (data_number TEXT, data_name TEXT); DROP TABLE stations;"
           " ALTER TABLE s2 RENAME TO stations"
        << false;
}

void TestStartup::badStoreIsNamedAndEndsWithStatusOne()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, damage);
    QFETCH(bool, pressSection);
    QTemporaryDir dir;
    const QString path = programStorePath(dir.path());
    if (!damage.isEmpty()) {
        SqlCipherStore::createEmpty(path, appinfo::storePassword);
        SqlCipherStore::open(path, appinfo::storePassword)->exec(damage.toUtf8().constData());
    } else if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QByteArray before = fileHash(path);
    StartupOptions options;
    options.openStore = [&](QString* message) { return openProgramStore(dir.path(), message); };
    bool directoryOpened = false;
    if (pressSection) {
        options.onShown = [&](MainWindow& w) {
            QTest::mouseClick(button(w, "cmdList"), Qt::LeftButton);
            directoryOpened = w.findChild<QTableView*>(QStringLiteral("GridData")) != nullptr;
        };
    }
    QString told;
    answerFailureBox(&told);
    QCOMPARE(runProgram(application(), options), 1);
    QVERIFY2(told.contains(path), qPrintable(told));
    QVERIFY(!directoryOpened);
    QCOMPARE(fileHash(path), before);
    QCOMPARE(QFile::exists(path), !content.isEmpty());
}

void TestStartup::unreachableServerIsNamedWithoutPasswordAndEndsWithStatusOne()
{
    QTemporaryDir dir;
    const QString nobody = dir.filePath(QStringLiteral("no-server-here"));
    StartupOptions options;
    options.storePath = QStringLiteral("postgresql://office:Secret7@/office?host=%1").arg(nobody);
    QString told;
    answerFailureBox(&told);
    QCOMPARE(runProgram(application(), options), 1);
    QVERIFY2(told.contains(QStringLiteral("לא ניתן להתחבר לשרת הנתונים")), qPrintable(told));
    QVERIFY2(told.contains(nobody), qPrintable(told));
    QVERIFY2(!told.contains(QLatin1String("Secret7")), qPrintable(told));
    // Nothing was made in its place.
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
