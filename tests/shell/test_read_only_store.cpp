// A store that can only be read: the program opens it, says once that changes cannot be saved,
// and runs on; the file is left as it was.

#include "core/common/StoreMessages.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ProgramStore.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"

#include <QApplication>
#include <QTest>

class TestReadOnlyStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readOnlyStoreOpensWithANotice();
    void writableStoreOpensWithoutOne();
};

namespace
{
// Runs the program on the store in folder until its window is up with the store attached.
int runUntilAttached(const QString& folder, bool* attached)
{
    StartupOptions options;
    options.openStore = [folder](QString* message) { return openProgramStore(folder, message); };
    options.onShown = [attached](MainWindow& w) {
        // The notice, if any, is shown and answered as the store is attached.
        *attached = QTest::qWaitFor([&w] { return w.hasStore(); }, 10000);
        w.close();
    };
    return runProgram(*qobject_cast<QApplication*>(QCoreApplication::instance()), options);
}
} // namespace

void TestReadOnlyStore::readOnlyStoreOpensWithANotice()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"101", "Avi", "A"}});
    ImmutableFile frozen(ts.path());
    if (!frozen.ok())
        QSKIP("chattr +i is not possible here (needs root and a file system with attributes)");
    MsgResponder msg;
    bool attached = false;
    QCOMPARE(runUntilAttached(ts.folder(), &attached), 0);
    QVERIFY(attached);
    QCOMPARE(msg.texts(), QStringList{storemessages::readOnlyNotice()});
    QVERIFY(!msg.seen().at(0).cancelVisible);
}

void TestReadOnlyStore::writableStoreOpensWithoutOne()
{
    TempStore ts;
    MsgResponder msg;
    bool attached = false;
    QCOMPARE(runUntilAttached(ts.folder(), &attached), 0);
    QVERIFY(attached);
    QVERIFY(msg.seen().isEmpty());
}

QTEST_MAIN(TestReadOnlyStore)
#include "test_read_only_store.moc"
