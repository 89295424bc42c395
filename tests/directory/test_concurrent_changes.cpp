// Another program changes the store file between a fill and its use, or the store refuses a
// write: a change or delete reaches exactly the record the user chose or nothing at all, the
// user is told, nothing is half-written and the program goes on.

#include "core/common/StoreMessages.h"
#include "directory/AddRecordDialog.h"
#include "directory/DirectoryWindow.h"
#include "directory/EditRecordDialog.h"
#include "shell/AppInfo.h"
#include "store/Cursor.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"
#include "widgets/GridView.h"
#include "widgets/ListFollower.h"
#include "widgets/PictureButton.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace
{
const QString stations = QStringLiteral("stations");
const QList<QStringList> threeRecords{{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"3", "Gad", "C"}};
} // namespace

class TestConcurrentChanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void otherProgramBetweenFillAndUse_data();
    void otherProgramBetweenFillAndUse();
    void otherProgramWhileEditDialogIsOpen();
    void refusedWriteKeepsEverything_data();
    void refusedWriteKeepsEverything();
};

void TestConcurrentChanges::otherProgramBetweenFillAndUse_data()
{
    QTest::addColumn<bool>("deleting"); // false: edit
    QTest::addColumn<QString>("otherSql");
    QTest::addColumn<bool>("reachesRecord"); // the user's choice "3 Gad" is still that record
    QTest::addColumn<QList<QStringList>>("after");

    const QString delFirst = QStringLiteral("DELETE FROM stations WHERE data_number = '1'");
    const QString rename = QStringLiteral("UPDATE stations SET data_name = 'Gadi' WHERE data_number = '3'");
    const QString insert = QStringLiteral("INSERT INTO stations VALUES ('4', 'Dov', 'D')");
    const QString compact = QStringLiteral("DELETE FROM stations WHERE data_number = '1'; VACUUM");

    QTest::newRow("edit, earlier record deleted")
        << false << delFirst << false << QList<QStringList>{{"2", "Boaz", "B"}, {"3", "Gad", "C"}};
    QTest::newRow("edit, record renamed")
        << false << rename << false
        << QList<QStringList>{{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"3", "Gadi", "C"}};
    QTest::newRow("edit, record added after it")
        << false << insert << true
        << QList<QStringList>{{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"3", "Edited", "C"}, {"4", "Dov", "D"}};
    QTest::newRow("edit, file compacted")
        << false << compact << false << QList<QStringList>{{"2", "Boaz", "B"}, {"3", "Gad", "C"}};
    // A delete reaches its record by identity, so a deleted neighbour does not matter.
    QTest::newRow("delete, earlier record deleted")
        << true << delFirst << true << QList<QStringList>{{"2", "Boaz", "B"}};
    QTest::newRow("delete, record renamed")
        << true << rename << false
        << QList<QStringList>{{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"3", "Gadi", "C"}};
    QTest::newRow("delete, record added after it")
        << true << insert << true
        << QList<QStringList>{{"1", "Avi", "A"}, {"2", "Boaz", "B"}, {"4", "Dov", "D"}};
    QTest::newRow("delete, file compacted: rowids renumbered")
        << true << compact << false << QList<QStringList>{{"2", "Boaz", "B"}, {"3", "Gad", "C"}};
}

void TestConcurrentChanges::otherProgramBetweenFillAndUse()
{
    QFETCH(bool, deleting);
    QFETCH(QString, otherSql);
    QFETCH(bool, reachesRecord);
    QFETCH(QList<QStringList>, after);
    if (otherSql.contains(QLatin1String("VACUUM")))
        SKIP_ON_SERVER("compacting renumbers the rowids of a file");

    TempStore ts;
    ts.insert(stations, threeRecords);
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 3);
    QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), QStringLiteral("Gad"));
    ts.execOther(otherSql);
    const int fills = w.fillCount();
    // On the office server the other desk's change also reaches this desk's follower, which
    // fills the list once more when the window is free, at a moment of the server's choosing.
    const ListFollower* follower = w.findChild<ListFollower*>();
    QVERIFY(follower);
    const int followedBefore = follower->followedChanges();

    MsgResponder msg;
    if (deleting) {
        msg.queue(MsgResponder::PressOK);
        kit::button(w, QStringLiteral("cmdDelData"))->click();
        QCOMPARE(msg.texts().value(0), QStringLiteral("נתון זה ימחק. האם להמשיך?\n3 Gad"));
    } else {
        auto seen = kit::whenShown<EditRecordDialog>([](EditRecordDialog* d) {
            QCOMPARE(kit::lineEdit(d, QStringLiteral("txtName"))->text(), QStringLiteral("Gad"));
            kit::lineEdit(d, QStringLiteral("txtName"))->selectAll();
            kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Edited"));
            kit::button(d, QStringLiteral("cmdOK"))->click();
        });
        kit::button(w, QStringLiteral("cmdEditData"))->click();
        QCOMPARE(*seen, reachesRecord);
    }
    const QStringList told = msg.texts().mid(deleting ? 1 : 0); // after the delete question
    if (reachesRecord)
        QVERIFY(told.isEmpty());
    else if (deleting)
        QCOMPARE(told, QStringList({storemessages::listChanged()}));
    else // found changed as the dialog opened: nothing was being saved
        QCOMPARE(told, QStringList({storemessages::listChangedBeforeOpening()}));
    QCOMPARE(ts.rows(stations), after);
    // The list is filled again from the file as it is now: once by the action, and once more
    // for each change the follower heard (waited for on the server, which announces them).
    if (ts.onServer())
        QTRY_VERIFY_WITH_TIMEOUT(follower->followedChanges() > followedBefore, 10000);
    const int followed = follower->followedChanges() - followedBefore;
    QCOMPARE(w.fillCount(), fills + 1 + followed);
    QCOMPARE(kit::grid(w)->rows(), int(after.size()) + 1);
}

void TestConcurrentChanges::otherProgramWhileEditDialogIsOpen()
{
    TempStore ts;
    ts.insert(stations, threeRecords);
    DirectoryWindow w(ts.db(), nullptr);
    w.show();
    kit::chooseRow(w, 2);
    MsgResponder msg;
    bool closed = false;
    auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
        kit::lineEdit(d, QStringLiteral("txtName"))->selectAll();
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Mine"));
        ts.execOther(QStringLiteral("UPDATE stations SET data_group = 'Theirs' WHERE data_number = '2'"));
        kit::button(d, QStringLiteral("cmdOK"))->click();
        closed = !d->isVisible();
    });
    kit::button(w, QStringLiteral("cmdEditData"))->click();
    QVERIFY(*seen);
    QVERIFY(closed);
    QCOMPARE(msg.texts(), QStringList({storemessages::listChanged()}));
    // The other program's change stands; nothing of the dialog was written.
    QCOMPARE(ts.rows(stations),
             QList<QStringList>({{"1", "Avi", "A"}, {"2", "Boaz", "Theirs"}, {"3", "Gad", "C"}}));
    QCOMPARE(kit::column(w, 2), QStringList({"A", "Theirs", "C"}));
}

void TestConcurrentChanges::refusedWriteKeepsEverything_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("action");
    for (const char* how : {"read-only file", "locked by another program"}) {
        for (const char* action : {"add", "edit", "delete"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(how), QLatin1String(action))))
                << QString::fromLatin1(how) << QString::fromLatin1(action);
    }
}

void TestConcurrentChanges::refusedWriteKeepsEverything()
{
    SKIP_ON_SERVER("a locked or read-only file");
    QFETCH(QString, how);
    QFETCH(QString, action);
    const bool locked = how.startsWith(QLatin1String("locked"));

    TempStore ts;
    ts.insert(stations, threeRecords);
    std::unique_ptr<ImmutableFile> immutable;
    std::unique_ptr<SqlCipherStore> readOnly;
    std::unique_ptr<SqlCipherStore> holder;
    if (locked) {
        holder = SqlCipherStore::open(ts.path(), appinfo::storePassword);
    } else {
        immutable = std::make_unique<ImmutableFile>(ts.path());
        if (!immutable->ok())
            QSKIP("this file system cannot make a file immutable");
        // Opened again now: the store can only read the file.
        readOnly = SqlCipherStore::open(ts.path(), appinfo::storePassword);
    }

    // The window is made before the lock, so that its fill could read.
    auto w = std::make_unique<DirectoryWindow>(readOnly ? *readOnly : ts.db(), nullptr);
    w->show();
    kit::chooseRow(*w, 2);
    if (locked)
        holder->exec("BEGIN EXCLUSIVE");

    MsgResponder msg;
    QStringList textsKept;
    bool stayedOpen = false;
    bool savedOnRetry = false;
    if (action == QLatin1String("add")) {
        auto seen = kit::whenShown<AddRecordDialog>([&](AddRecordDialog* d) {
            kit::type(kit::lineEdit(d, QStringLiteral("txtInput")), QStringLiteral("77"));
            kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("New one"));
            kit::button(d, QStringLiteral("cmdOK"))->click();
            stayedOpen = d->isVisible();
            textsKept = QStringList{kit::lineEdit(d, QStringLiteral("txtInput"))->text(),
                                    kit::lineEdit(d, QStringLiteral("txtName"))->text(),
                                    kit::lineEdit(d, QStringLiteral("txtGroup"))->text()};
            if (locked && stayedOpen) {
                holder->exec("ROLLBACK");
                kit::button(d, QStringLiteral("cmdOK"))->click();
                savedOnRetry = !d->isVisible();
            }
        });
        kit::button(*w, QStringLiteral("cmdAddData"))->click();
        QVERIFY(*seen);
        QCOMPARE(textsKept, QStringList({"77", "New one", QStringLiteral("כללי")}));
    } else if (action == QLatin1String("edit")) {
        auto seen = kit::whenShown<EditRecordDialog>([&](EditRecordDialog* d) {
            // The dialog has read its record; the other program locks the file before OK.
            if (locked)
                holder->exec("BEGIN EXCLUSIVE");
            kit::lineEdit(d, QStringLiteral("txtName"))->selectAll();
            kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Renamed"));
            kit::button(d, QStringLiteral("cmdOK"))->click();
            stayedOpen = d->isVisible();
            textsKept = QStringList{kit::lineEdit(d, QStringLiteral("txtName"))->text(),
                                    kit::lineEdit(d, QStringLiteral("txtGroup"))->text()};
            if (locked && stayedOpen) {
                holder->exec("ROLLBACK");
                kit::button(d, QStringLiteral("cmdOK"))->click();
                savedOnRetry = !d->isVisible();
            }
        });
        if (locked)
            holder->exec("ROLLBACK");
        kit::button(*w, QStringLiteral("cmdEditData"))->click();
        QVERIFY(*seen);
        QCOMPARE(textsKept, QStringList({"Renamed", "B"}));
    } else {
        msg.queue(MsgResponder::PressOK);
        kit::button(*w, QStringLiteral("cmdDelData"))->click();
        if (locked)
            holder->exec("ROLLBACK");
        stayedOpen = true; // nothing to keep open
    }

    QVERIFY(stayedOpen);
    const QStringList texts = msg.texts();
    const int first = action == QLatin1String("delete") ? 1 : 0; // after the delete question
    QVERIFY2(texts.size() > first, qPrintable(texts.join(QLatin1Char('|'))));
    const QString storeText = texts.at(first);
    QVERIFY2(storeText.contains(locked ? QLatin1String("locked") : QLatin1String("readonly")),
             qPrintable(storeText));
    // Above the store's own text the user reads that nothing was saved and what to do.
    QVERIFY2(storeText.startsWith(storemessages::writeFailed(StoreError(QString()))), qPrintable(storeText));

    QList<QStringList> expected = threeRecords;
    if (locked && action == QLatin1String("add")) {
        QVERIFY(savedOnRetry);
        expected << QStringList{"77", "New one", QStringLiteral("כללי")};
    } else if (locked && action == QLatin1String("edit")) {
        QVERIFY(savedOnRetry);
        expected[1] = QStringList{"2", "Renamed", "B"};
    }
    QCOMPARE(ts.rows(stations), expected);
    // The program goes on: the window fills and works.
    w->fillList();
    QCOMPARE(kit::grid(*w)->rows(), int(expected.size()) + 1);
}

QTEST_MAIN(TestConcurrentChanges)
#include "test_concurrent_changes.moc"
