// Restoring a backup from the main window on a real store with real backups: the list of
// backups with their dates and record counts, the confirmation, the directory and phone book
// coming back on the restored records, the store as it was kept first; a cancelled choice, a
// refused confirmation and a failed restore leave the store as it was. And the about box.

#include "directory/AddRecordDialog.h"
#include "directory/DirectoryWindow.h"
#include "phonebook/PhoneBookWindow.h"
#include "shell/AboutDialog.h"
#include "shell/AppInfo.h"
#include "shell/MainWindow.h"
#include "shell/RestoreBackupDialog.h"
#include "store/SqlCipherStore.h"
#include "store/StoreBackup.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/phonebook/BookTestKit.h"
#include "tests/support/FileHash.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/OpenedUrls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace
{
// Takes the list by value and sorts that copy, so rows shown in any order compare equal to the
// fixed expected lists.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The rows of the backups list as shown: date and the three counts.
QList<QStringList> shownRows(const QTreeWidget& list)
{
    QList<QStringList> rows;
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        QStringList row;
        // Reads every column of the row; for the damaged backup this gives the date, the message
        // and two empty strings.
        for (int c = 0; c < list.columnCount(); ++c)
            row << list.topLevelItem(r)->text(c);
        rows << row;
    }
    return rows;
}

// What the test does in the backups list once every row shows its counts.
enum class Choice { Cancel, Restore, RestoreVanished };

// A store with two days of backups and more records since:
//   01/04/2026: extensions 101-103, one line, two phone book entries
//   02/04/2026: extension 201 added
//   now:        extension 202 and a third phone book entry added
class StoreWithBackups
{
public:
    // m_path is built from m_dir in the initializer list, which works because m_dir is declared
    // first; the live store ends with 5 extensions, 1 line and 3 entries, the first backup holds
    // 3, 1 and 2, and the second holds 4, 1 and 2.
    StoreWithBackups() : m_path(QDir(m_dir.path()).filePath(QStringLiteral("price.mdb")))
    {
        SqlCipherStore::createEmpty(m_path, appinfo::storePassword);
        {
            auto db = open();
            for (const char* n : {"101", "102", "103"})
                db->insert(schema::Table::Extensions,
                           {QString::fromLatin1(n), QStringLiteral("שלוחה %1").arg(QLatin1String(n)),
                            QStringLiteral("הנהלה")});
            db->insert(schema::Table::OutsideLines, {QStringLiteral("1"), QStringLiteral("קו ראשי"), {}});
            db->insert(schema::Table::PhoneBook, {QStringLiteral("אבי לוי"), QStringLiteral("03-5551234")});
            db->insert(schema::Table::PhoneBook, {QStringLiteral("בני כהן"), QStringLiteral("04-5556789")});
        }
        backUp(QDate(2026, 4, 1));
        // The handle returned by open() lives only to the end of this statement, so it is gone
        // before the second backup.
        open()->insert(schema::Table::Extensions, {QStringLiteral("201"), QStringLiteral("מחסן"), {}});
        backUp(QDate(2026, 4, 2));
        auto db = open();
        db->insert(schema::Table::Extensions, {QStringLiteral("202"), QStringLiteral("קבלה"), {}});
        db->insert(schema::Table::PhoneBook, {QStringLiteral("גיל שמש"), QStringLiteral("08-5550000")});
    }

    QString path() const { return m_path; }
    std::unique_ptr<SqlCipherStore> open() const
    {
        return SqlCipherStore::open(m_path, appinfo::storePassword);
    }
    // The path of the backup file for the given day, in the store's backup folder.
    QString backupOf(QDate day) const { return storebackup::fileFor(m_path, day); }
    // The copies of the store kept before a restore.
    QStringList keptCopies() const
    {
        // Only files whose names start with this prefix are counted, so the dated daily backups
        // are left out.
        return QDir(storebackup::folderFor(m_path))
            .entryList({QStringLiteral("price-before-restore-*")}, QDir::Files);
    }

private:
    void backUp(QDate day) const
    {
        // backUpIfDue returns an empty value when it made no backup; a non-empty value is
        // required, so setup fails if either day was skipped.
        QVERIFY(!storebackup::backUpIfDue(m_path, appinfo::storePassword, day, 16, {}).isEmpty());
    }

    QTemporaryDir m_dir;
    QString m_path;
};

// The live store's five extensions, sorted as shownNumbers returns them.
const QStringList oldNumbers{"101", "102", "103", "201", "202"};
// The three extensions in the first day's backup.
const QStringList restoredNumbers{"101", "102", "103"};
// The live store's three phone book names, sorted.
const QStringList oldNames{"אבי לוי", "בני כהן", "גיל שמש"};
// The two names in the first day's backup.
const QStringList restoredNames{"אבי לוי", "בני כהן"};
} // namespace

class TestRestoreBackup : public QObject
{
    Q_OBJECT
private:
    // Each test builds a fresh store and window through openMain; cleanup drops both afterwards.
    std::unique_ptr<StoreWithBackups> m_store;
    std::unique_ptr<MainWindow> m_main;
    QList<QStringList> m_listed; // the backups list as the dialog showed it

    void openMain()
    {
        m_store = std::make_unique<StoreWithBackups>();
        // The window gets its own handle on the store file through open().
        m_main = std::make_unique<MainWindow>(m_store->open());
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // Stops the timer the window returns from startTimer, so it cannot fire while the test
        // drives the window.
        m_main->startTimer().stop();
    }

    // qFatal ends the whole run rather than failing one test, because every caller uses the
    // returned action straight away.
    QAction* menuAction(const char* name) const
    {
        auto* button = kit::find<QPushButton>(m_main.get(), QStringLiteral("cmdBackups"));
        QAction* action = button->menu()->findChild<QAction*>(QString::fromLatin1(name));
        if (!action)
            qFatal("the backups menu has no %s", name);
        return action;
    }

    // Chooses "restore" from the backups menu and answers the list of backups: waits for the
    // counts, chooses the backup of that day and presses restore, or cancels.
    void restoreFromMenu(Choice choice, QDate day)
    {
        // Formats the day as two-digit day, two-digit month and four-digit year, the form the
        // list's date column shows.
        restoreFromMenu(choice, day.toString(QStringLiteral("dd/MM/yyyy")), day);
    }
    // The same choosing the row whose date column shows shownDate.
    void restoreFromMenu(Choice choice, const QString& shownDate, QDate day = {})
    {
        // Cleared first, so if the dialog never lists its rows m_listed stays empty and the
        // callers' size checks fail.
        m_listed.clear();
        const auto seen =
            kit::whenShown<RestoreBackupDialog>([this, choice, day, shownDate](RestoreBackupDialog* dlg) {
                auto* list = kit::find<QTreeWidget>(dlg, QStringLiteral("lstBackups"));
                // Column 1 shows the ellipsis while a row's counts are still being read; this
                // waits up to 30 seconds until no row shows it, and if that never happens the
                // callback returns without choosing anything.
                const bool counted = QTest::qWaitFor(
                    [list] {
                        for (int r = 0; r < list->topLevelItemCount(); ++r) {
                            if (list->topLevelItem(r)->text(1) == QStringLiteral("…"))
                                return false;
                        }
                        return true;
                    },
                    30000);
                if (!counted)
                    return;
                m_listed = shownRows(*list);
                if (choice == Choice::Cancel) {
                    kit::button(dlg, QStringLiteral("cmdCancel"))->click();
                    return;
                }
                // Selects each row whose date matches, so the last match wins; if none matches,
                // the row the dialog chose itself stays current.
                for (int r = 0; r < list->topLevelItemCount(); ++r) {
                    if (list->topLevelItem(r)->text(0) == shownDate)
                        list->setCurrentItem(list->topLevelItem(r));
                }
                // Another program removes the chosen backup before it is restored.
                if (choice == Choice::RestoreVanished)
                    QFile::remove(m_store->backupOf(day));
                // For RestoreVanished the file is removed after the row is chosen but before
                // restore is pressed.
                kit::button(dlg, QStringLiteral("cmdRestore"))->click();
            });
        // The watcher is set up before the trigger so it is in place when the dialog appears; seen
        // reports afterwards whether it ran.
        menuAction("mnuRestore")->trigger();
        QVERIFY(*seen);
    }

    QStringList shownNumbers() const
    {
        // Gives an empty list while the window has no directory, so a QTRY comparison keeps
        // waiting instead of dereferencing null.
        return m_main->directory() ? sorted(kit::column(*m_main->directory(), 0)) : QStringList();
    }

private Q_SLOTS:
    // Every test starts in right-to-left layout.
    void init() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    void cleanup()
    {
        // The window is reset before the store, because it holds a handle on the file inside the
        // store's temporary folder, which goes away with m_store.
        m_main.reset();
        m_store.reset();
    }

    void backupsAreListedWithDatesAndCounts();
    void restoreAndItsRefusals_data();
    void restoreAndItsRefusals();
    void restoredPhoneBookShowsTheRestoredEntries();
    void restoreCanBeTakenBack();
    void commandLineRestoreIsNoticedByTheWindow();
    void backupsMenuBacksUpNowAndOpensTheFolder();
    void aboutNamesTheProgramTheStoreAndTheBackups();
    void aboutNamesAServerStoreByItsLocation();
};

void TestRestoreBackup::backupsAreListedWithDatesAndCounts()
{
    openMain();
    // A damaged backup of a later day is listed first, but cannot be chosen.
    QVERIFY(QFile::copy(m_store->backupOf(QDate(2026, 4, 2)), m_store->backupOf(QDate(2026, 4, 3))));
    {
        QFile f(m_store->backupOf(QDate(2026, 4, 3)));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The file was just opened at position 0, so this overwrites its first 64 bytes and it can
        // no longer be read as a store.
        f.write(QByteArray(64, '\x5a'));
    }
    MsgResponder responder;
    const auto seen = kit::whenShown<RestoreBackupDialog>([](RestoreBackupDialog* dlg) {
        auto* list = kit::find<QTreeWidget>(dlg, QStringLiteral("lstBackups"));
        // Rows come newest first, so row 2 is the oldest backup; the wait lasts until that row is
        // enabled.
        QTRY_VERIFY_WITH_TIMEOUT(!list->topLevelItem(2)->isDisabled(), 30000);
        QTRY_COMPARE(list->topLevelItem(0)->text(1), QStringLiteral("פגום, לא ניתן לקרוא"));
        // The damaged copy is shown first, with two empty count columns; the second day then has 4
        // extensions, 1 line and 2 entries, and the first day has 3, 1 and 2.
        QCOMPARE(shownRows(*list), (QList<QStringList>{{"03/04/2026", "פגום, לא ניתן לקרוא", "", ""},
                                                       {"02/04/2026", "4", "1", "2"},
                                                       {"01/04/2026", "3", "1", "2"}}));
        QVERIFY(list->topLevelItem(0)->isDisabled());
        // The newest backup that can be read is offered.
        QCOMPARE(list->currentItem(), list->topLevelItem(1));
        QVERIFY(kit::button(dlg, QStringLiteral("cmdRestore"))->isEnabled());
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("שלוחות"));
        QCOMPARE(list->headerItem()->text(3), QStringLiteral("ספר טלפונים"));
        kit::button(dlg, QStringLiteral("cmdCancel"))->click();
    });
    menuAction("mnuRestore")->trigger();
    QVERIFY(*seen);
    // Neither the damaged file nor a cancelled list raises any message.
    QVERIFY(responder.seen().isEmpty());
}

void TestRestoreBackup::restoreAndItsRefusals_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("restored");
    // Only this row expects the store to change; each of the other three should leave the file
    // byte for byte as it was.
    QTest::newRow("restored") << int(Choice::Restore) << true << true;
    QTest::newRow("choice cancelled") << int(Choice::Cancel) << true << false;
    QTest::newRow("confirmation refused") << int(Choice::Restore) << false << false;
    QTest::newRow("backup gone before the restore") << int(Choice::RestoreVanished) << true << false;
}

void TestRestoreBackup::restoreAndItsRefusals()
{
    QFETCH(int, choice);
    QFETCH(bool, confirm);
    QFETCH(bool, restored);
    openMain();
    // The directory is opened first, so the test can check that it reloads or stays as it was
    // after the restore.
    QTest::mouseClick(kit::find<QPushButton>(m_main.get(), QStringLiteral("cmdList")), Qt::LeftButton);
    QTRY_COMPARE(shownNumbers(), oldNumbers);
    // Hash of the file before anything happens; later equality shows the file was not written.
    const QByteArray storeBefore = fileHash(m_store->path());

    MsgResponder responder;
    // One queued answer, taken by the confirmation that follows choosing a backup.
    responder.queue(confirm ? MsgResponder::PressOK : MsgResponder::PressCancel);
    restoreFromMenu(Choice(choice), QDate(2026, 4, 1));
    // Two daily backups are listed, and the older one is second with 3 extensions, 1 line and 2
    // entries.
    QCOMPARE(m_listed.size(), 2);
    QCOMPARE(m_listed.at(1), (QStringList{"01/04/2026", "3", "1", "2"}));

    // The main window works on the store again with the directory open.
    QVERIFY(m_main->hasStore());
    // In all four cases the window keeps its store and its open directory.
    QVERIFY(m_main->directory());
    QVERIFY(m_main->directory()->isVisible());
    QCOMPARE(kit::label(m_main.get(), QStringLiteral("lblPBXtype"))->text(),
             QStringLiteral("רשימת קווים ושלוחות"));
    const QStringList texts = responder.texts();
    // A cancelled list raises no message; otherwise the first one is the confirmation, which names
    // the chosen day and shows a cancel button.
    if (Choice(choice) == Choice::Cancel) {
        QVERIFY(texts.isEmpty());
    } else {
        QVERIFY2(texts.value(0).contains(QStringLiteral("01/04/2026")), qPrintable(texts.value(0)));
        QCOMPARE(responder.seen().first().cancelVisible, true);
    }
    if (!restored) {
        QTRY_COMPARE(shownNumbers(), oldNumbers);
        QCOMPARE(fileHash(m_store->path()), storeBefore);
        QVERIFY(m_store->keptCopies().isEmpty());
        if (Choice(choice) == Choice::RestoreVanished) {
            // A vanished backup gives the confirmation and then a failure message saying the data
            // stayed as it was.
            QCOMPARE(texts.size(), 2);
            QVERIFY2(texts.at(1).contains(QStringLiteral("השחזור נכשל")), qPrintable(texts.at(1)));
            QVERIFY2(texts.at(1).contains(QStringLiteral("נשארו כפי שהיו")), qPrintable(texts.at(1)));
        } else {
            // A refused confirmation gives only that one message.
            QCOMPARE(texts.size(), Choice(choice) == Choice::Cancel ? 0 : 1);
        }
        return;
    }
    QTRY_COMPARE(shownNumbers(), restoredNumbers);
    // The confirmation and then a success message.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts.at(1).contains(QStringLiteral("שוחזר")), qPrintable(texts.at(1)));
    // The store as it was is kept first, whole, with its old records; the message names it.
    const QStringList kept = m_store->keptCopies();
    QCOMPARE(kept.size(), 1);
    QVERIFY2(texts.at(1).contains(kept.first()), qPrintable(texts.at(1)));
    const QString keptPath = QDir(storebackup::folderFor(m_store->path())).filePath(kept.first());
    QCOMPARE(fileHash(keptPath), storeBefore);
    const storebackup::RecordCounts counts = storebackup::countRecords(keptPath, appinfo::storePassword);
    // The kept copy still holds the 5 extensions and 3 entries from before the restore.
    QCOMPARE(counts.extensions, qint64(5));
    QCOMPARE(counts.phoneBook, qint64(3));
    // The file itself now holds the backup's records.
    QCOMPARE(storebackup::countRecords(m_store->path(), appinfo::storePassword).extensions, qint64(3));
}

void TestRestoreBackup::restoredPhoneBookShowsTheRestoredEntries()
{
    openMain();
    QTest::mouseClick(kit::find<QPushButton>(m_main.get(), QStringLiteral("cmdPhoneB")), Qt::LeftButton);
    QVERIFY(m_main->phoneBook());
    QTRY_COMPARE(sorted(bookkit::listNames(*m_main->phoneBook())), oldNames);
    MsgResponder responder;
    restoreFromMenu(Choice::Restore, QDate(2026, 4, 1));
    // Both the confirmation and the success message appear with no answer queued, and the restore
    // still goes ahead.
    QCOMPARE(responder.seen().size(), 2);
    QVERIFY(m_main->phoneBook());
    QVERIFY(m_main->phoneBook()->isVisible());
    // The open phone book reloads to the backup's two names without being reopened.
    QTRY_COMPARE(sorted(bookkit::listNames(*m_main->phoneBook())), restoredNames);
    QTest::mouseClick(kit::find<QPushButton>(m_main.get(), QStringLiteral("cmdList")), Qt::LeftButton);
    QTRY_COMPARE(shownNumbers(), restoredNumbers);
}

void TestRestoreBackup::restoreCanBeTakenBack()
{
    openMain();
    // Fixes the window's clock, so the kept copy's file name, which is built from that moment, is
    // known in advance.
    m_main->setClock([] { return QDateTime(QDate(2026, 4, 5), QTime(10, 30, 15)); });
    QTest::mouseClick(kit::find<QPushButton>(m_main.get(), QStringLiteral("cmdList")), Qt::LeftButton);
    QTRY_COMPARE(shownNumbers(), oldNumbers);
    const QByteArray storeBefore = fileHash(m_store->path());

    // The confirmation names the backup's counts beside today's; Enter alone cancels.
    MsgResponder responder;
    // Enter alone cancels the confirmation, so the restore is refused and the file stays
    // untouched.
    responder.queue(MsgResponder::PressEnter);
    restoreFromMenu(Choice::Restore, QDate(2026, 4, 1));
    QCOMPARE(responder.seen().size(), 1);
    const QString question = responder.seen().first().text;
    // The confirmation compares each count: 3 extensions against 5 now, 1 line against 1, and 2
    // entries against 3.
    for (const char* line : {"בגיבוי: 3 שלוחות; כעת: 5", "בגיבוי: 1 קווים; כעת: 1",
                             "בגיבוי: 2 רשומות בספר הטלפונים; כעת: 3", "01/04/2026"})
        QVERIFY2(question.contains(QString::fromUtf8(line)), qPrintable(question));
    QCOMPARE(fileHash(m_store->path()), storeBefore);
    QVERIFY(m_store->keptCopies().isEmpty());

    // Restored: the message shows the kept file's path whole, left to right, on one line.
    responder.clear();
    restoreFromMenu(Choice::Restore, QDate(2026, 4, 1));
    QTRY_COMPARE(shownNumbers(), restoredNumbers);
    QCOMPARE(responder.seen().size(), 2);
    const QString keptPath = QDir(storebackup::folderFor(m_store->path()))
                                 .filePath(QStringLiteral("price-before-restore-2026-04-05T10-30-15.mdb"));
    QVERIFY(QFileInfo::exists(keptPath));
    const MsgResponder::Seen restored = responder.seen().at(1);
    // U+2066 and U+2069 are the Unicode left-to-right isolate and pop-directional-isolate marks,
    // which keep the path reading left to right inside the right-to-left message.
    const QString isolatedPath = QChar(0x2066) + QDir::toNativeSeparators(keptPath) + QChar(0x2069);
    QVERIFY2(restored.text.split(QLatin1Char('\n')).contains(isolatedPath), qPrintable(restored.text));
    // The path must fit within the message's text width in its font, which keeps it on one line.
    QVERIFY2(QFontMetrics(restored.font).horizontalAdvance(isolatedPath) <= restored.textWidth,
             qPrintable(QStringLiteral("%1 px of path in %2 px")
                            .arg(QFontMetrics(restored.font).horizontalAdvance(isolatedPath))
                            .arg(restored.textWidth)));

    // The kept copy is listed first with its time and counts, and restoring it undoes the restore.
    responder.clear();
    // The kept copy is chosen by its shown label, which carries a time and a marker instead of a
    // bare date.
    restoreFromMenu(Choice::Restore, QStringLiteral("05/04/2026 10:30 (לפני שחזור)"));
    QCOMPARE(m_listed.size(), 3);
    // Listed first, with the counts from before the restore: 5 extensions, 1 line, 3 entries.
    QCOMPARE(m_listed.at(0), (QStringList{"05/04/2026 10:30 (לפני שחזור)", "5", "1", "3"}));
    QTRY_COMPARE(shownNumbers(), oldNumbers);
    QCOMPARE(storebackup::countRecords(m_store->path(), appinfo::storePassword).phoneBook, qint64(3));
}

void TestRestoreBackup::commandLineRestoreIsNoticedByTheWindow()
{
    openMain();
    QTest::mouseClick(kit::find<QPushButton>(m_main.get(), QStringLiteral("cmdList")), Qt::LeftButton);
    QTRY_COMPARE(shownNumbers(), oldNumbers);
    MsgResponder responder;

    // An administrator restores the backup from the command line while the window is open.
    QProcess restore;
    restore.setProcessChannelMode(QProcess::ForwardedChannels);
    // KVR_BIN_DIR gives the folder of the built program; it runs the restore command on the store
    // with the first day's backup file.
    restore.start(qEnvironmentVariable("KVR_BIN_DIR") + QStringLiteral("/kvrdesk"),
                  {QStringLiteral("--store"), m_store->path(), QStringLiteral("restore"),
                   m_store->backupOf(QDate(2026, 4, 1))});
    QVERIFY(restore.waitForFinished(60000));
    QCOMPARE(restore.exitCode(), 0);

    // The window tells the user and shows the restored list.
    QTRY_COMPARE_WITH_TIMEOUT(shownNumbers(), restoredNumbers, 10000);
    QCOMPARE(responder.seen().size(), 1);
    QVERIFY2(responder.seen().first().text.contains(QStringLiteral("קובץ הנתונים הוחלף")),
             qPrintable(responder.seen().first().text));

    // An add through the window lands in the restored file.
    const auto added = kit::whenShown<AddRecordDialog>([](AddRecordDialog* d) {
        kit::type(kit::lineEdit(d, QStringLiteral("txtInput")), QStringLiteral("104"));
        kit::type(kit::lineEdit(d, QStringLiteral("txtName")), QStringLiteral("חדש"));
        kit::button(d, QStringLiteral("cmdOK"))->click();
    });
    kit::button(m_main->directory(), QStringLiteral("cmdAddData"))->click();
    QVERIFY(*added);
    // The add raised no message, so the count is still the single notice.
    QCOMPARE(responder.seen().size(), 1);
    QTRY_COMPARE(shownNumbers(), (QStringList{"101", "102", "103", "104"}));
    // The file on disk now holds 4 extensions, so the add went to the restored file.
    QCOMPARE(storebackup::countRecords(m_store->path(), appinfo::storePassword).extensions, qint64(4));
}

void TestRestoreBackup::backupsMenuBacksUpNowAndOpensTheFolder()
{
    openMain();
    // Fixes the clock, so the new backup's file is named for that day.
    m_main->setClock([] { return QDateTime(QDate(2026, 4, 5), QTime(9, 0)); });
    MsgResponder responder;
    OpenedUrls opened;
    // Answers the saved message with its open-folder button; OpenedUrls records what was opened.
    responder.queue(MsgResponder::PressOpenFolder);
    menuAction("mnuBackupNow")->trigger();
    const QString made = m_store->backupOf(QDate(2026, 4, 5));
    // The only message is the saved path wrapped in left-to-right isolate marks.
    QCOMPARE(responder.texts(),
             QStringList{QStringLiteral("הקובץ נשמר:\n") + QChar(0x2066) + made + QChar(0x2069)});
    // The backup just made has all 5 current extensions.
    QCOMPARE(storebackup::countRecords(made, appinfo::storePassword).extensions, qint64(5));
    const QUrl folder = QUrl::fromLocalFile(storebackup::folderFor(m_store->path()));
    QCOMPARE(opened.urls, QList<QUrl>{folder});

    // The second menu entry opens the same folder again, so two identical URLs are recorded.
    menuAction("mnuOpenBackups")->trigger();
    QCOMPARE(opened.urls, (QList<QUrl>{folder, folder}));
    QCOMPARE(menuAction("mnuBackupNow")->text(), QStringLiteral("גיבוי עכשיו"));
    QCOMPARE(menuAction("mnuOpenBackups")->text(), QStringLiteral("פתיחת תיקיית הגיבויים"));
}

void TestRestoreBackup::aboutNamesTheProgramTheStoreAndTheBackups()
{
    openMain();
    QString store, backups, version, program;
    // Labels are captured by reference inside the callback and checked after the dialog closes.
    const auto seen = kit::whenShown<AboutDialog>([&](AboutDialog* dlg) {
        program = kit::label(dlg, QStringLiteral("lblProgram"))->text();
        version = kit::label(dlg, QStringLiteral("lblVersion"))->text();
        store = kit::label(dlg, QStringLiteral("lblStore"))->text();
        backups = kit::label(dlg, QStringLiteral("lblBackups"))->text();
        QCOMPARE(dlg->layoutDirection(), Qt::RightToLeft);
        kit::button(dlg, QStringLiteral("cmdOK"))->click();
    });
    menuAction("mnuAbout")->trigger();
    QVERIFY(*seen);
    QVERIFY2(program.contains(QStringLiteral("kvrdesk")), qPrintable(program));
    QCOMPARE(version, QStringLiteral(KVR_VERSION_STRING));
    QCOMPARE(store, QDir::toNativeSeparators(m_store->path()));
    QVERIFY2(backups.startsWith(QDir::toNativeSeparators(storebackup::folderFor(m_store->path()))),
             qPrintable(backups));
    // The backups label includes the number of backups kept.
    QVERIFY2(backups.contains(QString::number(storebackup::keptBackups)), qPrintable(backups));
}

namespace
{
// A store on a database server, as the about box sees it: only where it is.
class ServerStore : public Store
{
public:
    // Only location carries data; every other member does nothing or returns an empty, false or
    // null result, which is enough to build the about box and a main window on it.
    QString location() const override { return QStringLiteral("db.example.lan:5432/kvr"); }
    bool isReadOnly() const override { return false; }
    TableRows readTable(schema::Table, const ReadProgress&) override { return {}; }
    bool containsText(schema::Table, int, const QString&) override { return false; }
    bool stillMatches(schema::Table, const RecordIdentity&) override { return false; }
    void insert(schema::Table, const QStringList&) override {}
    void insertRecords(schema::Table, const TableRows&) override {}
    bool insertUnique(schema::Table, const QStringList&, int) override { return false; }
    void update(schema::Table, const RecordIdentity&, const QList<int>&, const QStringList&) override {}
    void remove(schema::Table, const RecordIdentity&) override {}
    void removeAll(schema::Table) override {}
    std::unique_ptr<StoreTransaction> beginTransaction() override { return nullptr; }
};
} // namespace

void TestRestoreBackup::aboutNamesAServerStoreByItsLocation()
{
    ServerStore server;
    // The about box is built straight on the store, with no window.
    AboutDialog dlg(&server);
    QCOMPARE(kit::label(&dlg, QStringLiteral("lblStore"))->text(), server.location());
    QVERIFY2(kit::label(&dlg, QStringLiteral("lblBackups"))->text().contains(QStringLiteral("השרת")),
             qPrintable(kit::label(&dlg, QStringLiteral("lblBackups"))->text()));
    // A restore over a server store is not offered: it is told why.
    m_main = std::make_unique<MainWindow>(std::make_unique<ServerStore>());
    MsgResponder responder;
    auto* button = kit::find<QPushButton>(m_main.get(), QStringLiteral("cmdBackups"));
    button->menu()->findChild<QAction*>(QStringLiteral("mnuRestore"))->trigger();
    QCOMPARE(responder.seen().size(), 1);
    QVERIFY2(responder.texts().first().contains(QStringLiteral("בקובץ")),
             qPrintable(responder.texts().first()));
}

// QTEST_MAIN creates the application and runs the slots in declaration order, with init and
// cleanup around each test.
QTEST_MAIN(TestRestoreBackup)
#include "test_restore_backup.moc"
