// Where the store is found: a price.mdb beside the program, a file named with --store, or the
// user's data folder, where an empty encrypted store is made on the first start. A file that is
// there but cannot be opened is reported and never replaced.

#include "shell/AppInfo.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ProgramStore.h"
#include "store/Cursor.h"
#include "tests/support/FileHash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace
{
const QFileDevice::Permissions privateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

void makeStoreWithExtension(const QString& path, const QString& number)
{
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    Cursor(*db, schema::Table::Extensions).addNew({number, QStringLiteral("שם"), QStringLiteral("קבוצה")});
}

QStringList extensionNumbers(Store& db)
{
    const TableRows rows = db.readTable(schema::Table::Extensions, {});
    QStringList out;
    for (qsizetype i = 0; i < rows.rowids.size(); ++i)
        out << rows.values.at(i * rows.fieldCount + schema::directory::Number);
    return out;
}
} // namespace

class TestStoreLocation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void storeIsFoundInItsPlace_data();
    void storeIsFoundInItsPlace();
    void firstStartMakesAPrivateEmptyStore();
    void unwritableProgramFolderUsesTheUserFolder();
    void badUserStoreIsReportedAndKept_data();
    void badUserStoreIsReportedAndKept();
    void missingExplicitStoreIsReportedNotCreated();
    void defaultPlacesFollowTheUsersDataFolder();
    void storeOptionIsTakenFromTheCommandLine_data();
    void storeOptionIsTakenFromTheCommandLine();
    void titleNamesTheStore();
    void programOpensTheStoreGivenWithStoreOption();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    StoreLocation m_places;
    QString path(const QString& relative) const { return QDir(m_root->path()).filePath(relative); }
};

void TestStoreLocation::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_root->path()).mkdir(QStringLiteral("program")));
    m_places = {QString(), path(QStringLiteral("program")), path(QStringLiteral("home/data/kvrdesk"))};
}

void TestStoreLocation::cleanup()
{
    QFile::setPermissions(m_places.programDir, privateFolder);
    m_root.reset();
}

void TestStoreLocation::storeIsFoundInItsPlace_data()
{
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<bool>("inUserFolder");
    QTest::addColumn<bool>("explicitFile");
    QTest::addColumn<QString>("expectedNumber");
    // Each store holds one extension named after its place, so the open one shows which it is.
    QTest::newRow("beside the program wins over the user folder") << true << true << false << "100";
    QTest::newRow("beside the program alone") << true << false << false << "100";
    QTest::newRow("user folder when none beside the program") << false << true << false << "200";
    QTest::newRow("--store wins over both") << true << true << true << "300";
    QTest::newRow("--store alone") << false << false << true << "300";
}

void TestStoreLocation::storeIsFoundInItsPlace()
{
    QFETCH(bool, besideProgram);
    QFETCH(bool, inUserFolder);
    QFETCH(bool, explicitFile);
    QFETCH(QString, expectedNumber);
    if (besideProgram)
        makeStoreWithExtension(QDir(m_places.programDir).filePath(QStringLiteral("price.mdb")),
                               QStringLiteral("100"));
    if (inUserFolder) {
        QVERIFY(QDir().mkpath(m_places.userDataDir));
        makeStoreWithExtension(QDir(m_places.userDataDir).filePath(QStringLiteral("price.mdb")),
                               QStringLiteral("200"));
    }
    if (explicitFile) {
        m_places.explicitPath = path(QStringLiteral("elsewhere/office.mdb"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("elsewhere"))));
        makeStoreWithExtension(m_places.explicitPath, QStringLiteral("300"));
    }
    QString message;
    auto db = openStoreAt(m_places, &message);
    QVERIFY2(db, qPrintable(message));
    QCOMPARE(extensionNumbers(*db), QStringList{expectedNumber});
    QCOMPARE(db->location(), chooseStorePath(m_places));
    // Only the first start in the user folder makes anything there.
    QCOMPARE(QFileInfo::exists(m_places.userDataDir), inUserFolder);
}

void TestStoreLocation::firstStartMakesAPrivateEmptyStore()
{
    const QString file = QDir(m_places.userDataDir).filePath(QStringLiteral("price.mdb"));
    QString message;
    {
        auto db = openStoreAt(m_places, &message);
        QVERIFY2(db, qPrintable(message));
        QCOMPARE(db->location(), file);
        QVERIFY(extensionNumbers(*db).isEmpty());
        QVERIFY(db->readTable(schema::Table::PhoneBook, {}).rowids.isEmpty());
        Cursor(*db, schema::Table::Extensions).addNew({QStringLiteral("55"), QStringLiteral("x"), QString()});
    }
    struct stat info {
    };
    QCOMPARE(::stat(QFile::encodeName(m_places.userDataDir).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777u, 0700u);
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".new")));
    // Encrypted with the program's password: no plain header, and the password opens it.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("SQLite format 3"));
    QVERIFY(SqlCipherStore::open(file, appinfo::storePassword));
    // The next start opens the same store with what was written, and makes nothing new.
    auto again = openStoreAt(m_places, &message);
    QVERIFY2(again, qPrintable(message));
    QCOMPARE(extensionNumbers(*again), QStringList{QStringLiteral("55")});
}

void TestStoreLocation::unwritableProgramFolderUsesTheUserFolder()
{
    // (Root could still write there; the folder is left alone either way.)
    QVERIFY(QFile::setPermissions(m_places.programDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString message;
    auto db = openStoreAt(m_places, &message);
    QVERIFY2(db, qPrintable(message));
    QCOMPARE(db->location(), QDir(m_places.userDataDir).filePath(QStringLiteral("price.mdb")));
    QVERIFY(QDir(m_places.programDir).isEmpty());
}

void TestStoreLocation::badUserStoreIsReportedAndKept_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("storeText");
    QTest::newRow("not a store") << QByteArray("name,number\n").repeated(500)
                                 << "file is encrypted or is not a database";
    QTest::newRow("empty file") << QByteArray() << "no such table";
}

void TestStoreLocation::badUserStoreIsReportedAndKept()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, storeText);
    QVERIFY(QDir().mkpath(m_places.userDataDir));
    const QString file = QDir(m_places.userDataDir).filePath(QStringLiteral("price.mdb"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contents);
    f.close();
    const QByteArray before = fileHash(file);
    QString message;
    QVERIFY(!openStoreAt(m_places, &message));
    QVERIFY2(message.contains(QStringLiteral("לא ניתן לפתוח את קובץ הנתונים")), qPrintable(message));
    QVERIFY2(message.contains(file), qPrintable(message));
    QVERIFY2(message.contains(storeText), qPrintable(message));
    QCOMPARE(fileHash(file), before);
    QCOMPARE(QFileInfo(file).size(), qint64(contents.size()));
}

void TestStoreLocation::missingExplicitStoreIsReportedNotCreated()
{
    m_places.explicitPath = path(QStringLiteral("nothing-here.mdb"));
    QString message;
    QVERIFY(!openStoreAt(m_places, &message));
    QVERIFY2(message.contains(m_places.explicitPath), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("does not exist")), qPrintable(message));
    QVERIFY(!QFileInfo::exists(m_places.explicitPath));
    QVERIFY(!QFileInfo::exists(m_places.userDataDir));
}

void TestStoreLocation::defaultPlacesFollowTheUsersDataFolder()
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", path(QStringLiteral("xdg")).toLocal8Bit());
    const StoreLocation places = defaultStoreLocation(QStringLiteral("given.mdb"));
    qputenv("XDG_DATA_HOME", saved);
    QVERIFY2(places.userDataDir.startsWith(path(QStringLiteral("xdg/"))), qPrintable(places.userDataDir));
    QVERIFY(places.userDataDir.contains(QCoreApplication::applicationName()));
    QCOMPARE(places.programDir, QCoreApplication::applicationDirPath());
    QCOMPARE(places.explicitPath, QStringLiteral("given.mdb"));
}

void TestStoreLocation::storeOptionIsTakenFromTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("file"); // when accepted; else a part of the refusal
    QTest::addColumn<QStringList>("rest");
    QTest::newRow("none") << QStringList{"kvrdesk"} << true << "" << QStringList{"kvrdesk"};
    QTest::newRow("alone") << QStringList{"kvrdesk", "--store", "/a/b.mdb"} << true << "/a/b.mdb"
                           << QStringList{"kvrdesk"};
    QTest::newRow("with =") << QStringList{"kvrdesk", "--store=/a/b.mdb"} << true << "/a/b.mdb"
                            << QStringList{"kvrdesk"};
    QTest::newRow("before a command") << QStringList{"kvrdesk", "--store", "x.mdb", "export", "f.csv"} << true
                                      << "x.mdb" << QStringList{"kvrdesk", "export", "f.csv"};
    QTest::newRow("after a command") << QStringList{"kvrdesk", "export", "--store", "x.mdb"} << true
                                     << "x.mdb" << QStringList{"kvrdesk", "export"};
    QTest::newRow("server") << QStringList{"kvrdesk", "--store", "postgresql://desk@srv/office"} << true
                            << "postgresql://desk@srv/office" << QStringList{"kvrdesk"};
    QTest::newRow("no file") << QStringList{"kvrdesk", "--store"} << false << "אחרי --store יש לתת שם קובץ"
                             << QStringList{};
    QTest::newRow("empty file") << QStringList{"kvrdesk", "--store="} << false
                                << "אחרי --store יש לתת שם קובץ" << QStringList{};
    // The arguments of a running program are public: a password there is refused.
    QTest::newRow("server with a password")
        << QStringList{"kvrdesk", "--store", "postgresql://desk:Secret42@srv/office"} << false << "~/.pgpass"
        << QStringList{};
    QTest::newRow("server with a password, with =")
        << QStringList{"kvrdesk", "--store=postgres://srv/office?password=Secret42"} << false << "PGPASSFILE"
        << QStringList{};
}

void TestStoreLocation::storeOptionIsTakenFromTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    QFETCH(QString, file);
    QFETCH(QStringList, rest);
    QString got = QStringLiteral("untouched");
    QString error;
    QCOMPARE(takeStoreOption(arguments, &got, &error), accepted);
    if (!accepted) {
        QVERIFY2(error.contains(file), qPrintable(error));
        QVERIFY(!error.contains(QStringLiteral("Secret42")));
        return;
    }
    QCOMPARE(got, file);
    QCOMPARE(arguments, rest);
}

void TestStoreLocation::titleNamesTheStore()
{
    QCOMPARE(storeWindowTitle(QStringLiteral("KVR מרכזיות"),
                              QStringLiteral("/home/u/.local/share/kvrdesk/price.mdb")),
             QStringLiteral("KVR מרכזיות — /home/u/.local/share/kvrdesk/price.mdb"));
}

void TestStoreLocation::programOpensTheStoreGivenWithStoreOption()
{
    const QString file = path(QStringLiteral("given.mdb"));
    makeStoreWithExtension(file, QStringLiteral("77"));
    StartupOptions options;
    options.storePath = file;
    QString title;
    bool attached = false;
    options.onShown = [&](MainWindow& w) {
        attached = QTest::qWaitFor([&w] { return w.hasStore(); }, 20000);
        title = w.windowTitle();
        w.close();
    };
    QCOMPARE(runProgram(*qobject_cast<QApplication*>(QCoreApplication::instance()), options), 0);
    QVERIFY(attached);
    QCOMPARE(title, storeWindowTitle(QStringLiteral("KVR מרכזיות"), file));
}

QTEST_MAIN(TestStoreLocation)
#include "test_store_location.moc"
