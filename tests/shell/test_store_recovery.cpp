// A store that is damaged at start: the message offers the newest good backup and names its
// date; accepted, the backup takes the store's place (the damaged file kept in backups/) and
// the program goes on with it; refused, everything is left as it was and the program ends
// with the clear message and status 1.

#include "shell/AppInfo.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "store/SqlCipherStore.h"
#include "store/StoreBackup.h"
#include "tests/support/FileHash.h"
#include "tests/support/MsgResponder.h"
#include "widgets/MessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{
QStringList extensionNumbers(const QString& path)
{
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    const TableRows rows = db->readTable(schema::Table::Extensions, {});
    QStringList out;
    for (qsizetype i = 0; i < rows.rowids.size(); ++i)
        out << rows.values.at(i * rows.fieldCount);
    return out;
}

// Overwrites bytes inside the file: a page that no longer decrypts (a damaged disk block).
void damage(const QString& path, qint64 at, qint64 length)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(at));
    f.write(QByteArray(length, '\x5a'));
}
struct StartOutcome {
    int status;
    bool attached; // the window got the store
};

// Runs the program's start with options until the window has the store (then closes it) or the
// start failed; the start failure box is closed by a timer so that the run ends.
StartOutcome startOn(StartupOptions options)
{
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("startFailure") && w->isVisible())
                qobject_cast<QMessageBox*>(w)->accept();
        }
    });
    closer.start(50);
    bool attached = false;
    options.onShown = [&attached](MainWindow& w) {
        // Ends at once when the window is hidden for the start failure, so this wait does not
        // run on past the program's end.
        (void)QTest::qWaitFor([&w] { return w.hasStore() || w.isHidden(); }, 30000);
        attached = w.hasStore();
        if (attached)
            w.close();
    };
    const int status = runProgram(*qobject_cast<QApplication*>(QCoreApplication::instance()), options);
    return {status, attached};
}

// Another program (the sqlcipher shell) in the middle of a change of the store: it holds the
// file locked until finish() commits its row.
class OtherProgramWriting
{
public:
    explicit OtherProgramWriting(const QString& store) : m_store(store)
    {
        m_shell.start(QStringLiteral("sqlcipher"), {QStringLiteral("-bail"), store});
        // It waits for the looks at the file below to take its lock.
        m_shell.write("PRAGMA key='580947';\n.timeout 10000\nBEGIN EXCLUSIVE;\n"
                      "INSERT INTO stations VALUES ('999', 'other program', 'x');\n");
    }
    ~OtherProgramWriting()
    {
        m_shell.kill();
        m_shell.waitForFinished();
    }
    // True once the file is held.
    bool holding()
    {
        return QTest::qWaitFor(
            [this] {
                return storebackup::probe(m_store, appinfo::storePassword) == storebackup::FileState::InUse;
            },
            20000);
    }
    // Commits; true when the shell's commit went through.
    bool finish()
    {
        m_shell.write("COMMIT;\n");
        m_shell.closeWriteChannel();
        return m_shell.waitForFinished(20000) && m_shell.exitCode() == 0 &&
               m_shell.readAllStandardError().isEmpty();
    }

private:
    QString m_store;
    QProcess m_shell;
};
} // namespace

class TestStoreRecovery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void damagedStoreOffersTheNewestGoodBackup_data();
    void damagedStoreOffersTheNewestGoodBackup();
    void lockHeldAcrossTheStartIsNeverCalledDamaged_data();
    void lockHeldAcrossTheStartIsNeverCalledDamaged();
};

void TestStoreRecovery::damagedStoreOffersTheNewestGoodBackup_data()
{
    QTest::addColumn<qint64>("damageAt");
    QTest::addColumn<bool>("accept");
    // The first page holds what the key is checked against; a later page only shows in the
    // integrity check.
    QTest::newRow("unreadable with the key, accepted") << qint64(0) << true;
    QTest::newRow("unreadable with the key, refused") << qint64(0) << false;
    QTest::newRow("integrity check fails, accepted") << qint64(4096 * 3 + 100) << true;
    QTest::newRow("integrity check fails, refused") << qint64(4096 * 3 + 100) << false;
}

void TestStoreRecovery::damagedStoreOffersTheNewestGoodBackup()
{
    QFETCH(qint64, damageAt);
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString store = QDir(dir.path()).filePath(QStringLiteral("price.mdb"));
    SqlCipherStore::createEmpty(store, appinfo::storePassword);
    // Three days of backups: the store holds one more extension each day; the newest backup
    // is itself damaged, so the one before it is offered.
    for (int day = 1; day <= 3; ++day) {
        {
            auto db = SqlCipherStore::open(store, appinfo::storePassword);
            for (int i = 0; i < 200; ++i)
                db->insert(schema::Table::Extensions,
                           {QString::number(day * 1000 + i), QStringLiteral("x").repeated(50)});
        }
        QVERIFY(
            !storebackup::backUpIfDue(store, appinfo::storePassword, QDate(2026, 4, day), 64, {}).isEmpty());
    }
    damage(storebackup::fileFor(store, QDate(2026, 4, 3)), 0, 64);
    QVERIFY(QFileInfo(store).size() > damageAt + 64);
    damage(store, damageAt, 64);
    const QByteArray storeBefore = fileHash(store);
    const QStringList backupsBefore = QDir(storebackup::folderFor(store)).entryList(QDir::Files);

    MsgResponder responder;
    responder.queue(accept ? MsgResponder::PressOK : MsgResponder::PressCancel);
    StartupOptions options;
    options.storePath = store;
    options.today = [] { return QDate(2026, 4, 3); };
    const auto [status, attached] = startOn(options);

    QCOMPARE(responder.seen().size(), 1);
    const QString text = responder.seen().first().text;
    QVERIFY2(text.contains(QStringLiteral("02/04/2026")), qPrintable(text));
    QVERIFY2(text.contains(store), qPrintable(text));
    QVERIFY(responder.seen().first().cancelVisible);
    if (!accept) {
        QCOMPARE(status, 1);
        QVERIFY(!attached);
        QCOMPARE(fileHash(store), storeBefore);
        QCOMPARE(QDir(storebackup::folderFor(store)).entryList(QDir::Files), backupsBefore);
        return;
    }
    QCOMPARE(status, 0);
    QVERIFY(attached);
    const QStringList numbers = extensionNumbers(store);
    QCOMPARE(numbers.size(), 400);
    QCOMPARE(numbers.last(), QStringLiteral("2199"));
    // The damaged file is kept byte for byte beside the backups, which are all still there.
    const QStringList after = QDir(storebackup::folderFor(store)).entryList(QDir::Files);
    QStringList kept = after.filter(QStringLiteral("price-before-restore-"));
    QCOMPARE(kept.size(), 1);
    QCOMPARE(fileHash(QDir(storebackup::folderFor(store)).filePath(kept.first())), storeBefore);
    for (const QString& b : backupsBefore)
        QVERIFY2(after.contains(b), qPrintable(b));
}

void TestStoreRecovery::lockHeldAcrossTheStartIsNeverCalledDamaged_data()
{
    QTest::addColumn<int>("releaseAfterMs"); // -1: only when the user is asked
    QTest::addColumn<int>("retryMs");
    QTest::addColumn<bool>("tryAgain");
    QTest::newRow("freed while the start tries again") << 3000 << 10000 << false;
    QTest::newRow("still held: the user ends") << -1 << 300 << false;
    QTest::newRow("still held: freed, the user tries again") << -1 << 300 << true;
}

void TestStoreRecovery::lockHeldAcrossTheStartIsNeverCalledDamaged()
{
    QFETCH(int, releaseAfterMs);
    QFETCH(int, retryMs);
    QFETCH(bool, tryAgain);
    QTemporaryDir dir;
    const QString store = QDir(dir.path()).filePath(QStringLiteral("price.mdb"));
    SqlCipherStore::createEmpty(store, appinfo::storePassword);
    SqlCipherStore::open(store, appinfo::storePassword)
        ->insert(schema::Table::Extensions, {QStringLiteral("100"), QStringLiteral("ours")});
    // A good backup that a store taken for damaged would be replaced with.
    QVERIFY(!storebackup::backUpIfDue(store, appinfo::storePassword, QDate(2026, 4, 1), 64, {}).isEmpty());

    OtherProgramWriting other(store);
    QVERIFY(other.holding());
    bool committed = false;
    if (releaseAfterMs >= 0)
        QTimer::singleShot(releaseAfterMs, this, [&] { committed = other.finish(); });
    QStringList asked;
    MessageDialog::setShownHook([&](MessageDialog& dlg) {
        asked << dlg.findChild<QLabel*>(QStringLiteral("lblMSG"))->text();
        if (tryAgain)
            committed = other.finish();
        dlg.findChild<QPushButton*>(tryAgain ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"))
            ->click();
    });
    StartupOptions options;
    options.storePath = store;
    options.inUseRetryMs = retryMs;
    options.today = [] { return QDate(2026, 4, 1); };
    const auto [status, attached] = startOn(options);
    MessageDialog::setShownHook({});

    // Never the recovery offer: at most the question whether to try again.
    QCOMPARE(asked.size(), releaseAfterMs >= 0 ? 0 : 1);
    for (const QString& text : asked)
        QVERIFY2(text.contains(QStringLiteral("תפוס")) && !text.contains(QStringLiteral("גיבוי")),
                 qPrintable(text));
    QVERIFY(QDir(storebackup::folderFor(store)).entryList({QStringLiteral("*before-restore*")}).isEmpty());
    if (!tryAgain && releaseAfterMs < 0) {
        QCOMPARE(status, 1);
        QVERIFY(!attached);
        committed = other.finish();
    } else {
        QCOMPARE(status, 0);
        QVERIFY(attached);
    }
    // The other program's change went through, into the store that is still its file.
    QVERIFY(committed);
    QCOMPARE(extensionNumbers(store), (QStringList{"100", "999"}));
}

QTEST_MAIN(TestStoreRecovery)
#include "test_store_recovery.moc"
