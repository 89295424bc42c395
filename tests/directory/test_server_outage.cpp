// The directory on a database server that goes away while the user works: the next action
// tells the user, the program goes on, a dialog keeps what was typed, and once the server is
// back the same action works without a restart.

#include "core/common/StoreMessages.h"
#include "directory/AddRecordDialog.h"
#include "directory/DirectoryWindow.h"
#include "store/PgStore.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/TempStore.h"
#include "widgets/OutOfDateNotice.h"

#include <QLabel>
#include <QtTest>

using schema::Table;

namespace
{
// A database server of the test's own, a store on it holding one extension (and, when asked,
// one outside line), and the directory window on that store, shown.
struct DeskOnOwnServer {
    PgTestServer server;
    std::unique_ptr<PgStore> db;
    std::unique_ptr<DirectoryWindow> window;

    explicit DeskOnOwnServer(bool withLine = false)
    {
        if (!server.ok())
            return;
        db = PgStore::connect(server.connection());
        db->insert(Table::Extensions, {"1", "Avi", "A"});
        if (withLine)
            db->insert(Table::OutsideLines, {"9", "Line", "L"});
        window = std::make_unique<DirectoryWindow>(*db, nullptr);
        window->show();
    }
    bool ok() const { return window != nullptr; }
};
} // namespace

class TestServerOutage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void addWhileServerAwayKeepsTypingAndSavesOnceBack();
    void listReadWhileServerAwayIsToldAndWorksOnceBack();
    void listSaysItMayBeOutOfDateWhileTheServerIsAway();
};

void TestServerOutage::initTestCase()
{
    if (!TempStore::serverRun())
        QSKIP("only a store on a database server can go away");
}

void TestServerOutage::addWhileServerAwayKeepsTypingAndSavesOnceBack()
{
    DeskOnOwnServer desk;
    QVERIFY(desk.ok());
    PgTestServer& server = desk.server;
    DirectoryWindow& w = *desk.window;
    QCOMPARE(kit::column(w, 1), QStringList{"Avi"});
    QVERIFY(server.stop());

    MsgResponder msg;
    QStringList kept;
    bool stayedOpen = false;
    bool savedOnRetry = false;
    bool restarted = false;
    auto seen = kit::whenShown<AddRecordDialog>([&](AddRecordDialog* d) {
        kit::type(kit::lineEdit(d, QStringLiteral("txtInput")), QStringLiteral("2"));
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("Boaz"));
        kit::button(d, QStringLiteral("cmdOK"))->click();
        stayedOpen = d->isVisible();
        kept = QStringList{kit::lineEdit(d, QStringLiteral("txtInput"))->text(),
                           kit::lineEdit(d, QStringLiteral("txtName"))->text()};
        restarted = server.start();
        if (stayedOpen) {
            kit::button(d, QStringLiteral("cmdOK"))->click();
            savedOnRetry = !d->isVisible();
        }
        if (d->isVisible())
            d->reject();
    });
    kit::button(w, QStringLiteral("cmdAddData"))->click();
    QVERIFY(*seen);
    QVERIFY(stayedOpen);
    QCOMPARE(kept, (QStringList{"2", "Boaz"}));
    // One message, naming the server that could not be reached.
    QCOMPARE(msg.texts().size(), 1);
    QVERIFY2(msg.texts().at(0).contains(desk.db->location()), qPrintable(msg.texts().at(0)));
    QVERIFY(restarted);
    QVERIFY(savedOnRetry);
    QCOMPARE(kit::column(w, 1), (QStringList{"Avi", "Boaz"}));
}

void TestServerOutage::listReadWhileServerAwayIsToldAndWorksOnceBack()
{
    DeskOnOwnServer desk(true);
    QVERIFY(desk.ok());
    PgTestServer& server = desk.server;
    DirectoryWindow& w = *desk.window;
    QVERIFY(server.stop());
    {
        MsgResponder msg;
        kit::listButton(w, 1)->click();
        // The user is told; the rows shown stay; the program goes on.
        QCOMPARE(msg.texts().size(), 1);
        QVERIFY(w.lastFillFailed());
        QCOMPARE(kit::column(w, 1), QStringList{"Avi"});
    }
    QVERIFY(server.start());
    MsgResponder msg;
    kit::listButton(w, 1)->click();
    QVERIFY(msg.texts().isEmpty());
    QVERIFY(!w.lastFillFailed());
    QCOMPARE(kit::column(w, 1), QStringList{"Line"});
}

void TestServerOutage::listSaysItMayBeOutOfDateWhileTheServerIsAway()
{
    DeskOnOwnServer desk;
    QVERIFY(desk.ok());
    PgTestServer& server = desk.server;
    DirectoryWindow& w = *desk.window;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* notice = w.findChild<QLabel*>(QStringLiteral("lblOutOfDate"));
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    QVERIFY(server.stop());
    // The lost connection is noticed without any action of the user.
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 30000);
    QCOMPARE(notice->text(), OutOfDateNotice::text());
    QVERIFY(server.start());
    // Connected again by itself: the notice goes and other desks' changes show again.
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 60000);
    auto other = PgStore::connect(server.connection());
    other->insert(Table::Extensions, {"2", "Boaz", "B"});
    QTRY_COMPARE_WITH_TIMEOUT(kit::column(w, 1), (QStringList{"Avi", "Boaz"}), 30000);
}

QTEST_MAIN(TestServerOutage)
#include "test_server_outage.moc"
