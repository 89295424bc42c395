// Opening the store beside the program: the encrypted file, and clear answers for bad files
// that never create, change or truncate anything.

#include "core/common/StoreMessages.h"
#include "shell/AppInfo.h"
#include "shell/ProgramStore.h"
#include "store/SqlCipherStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

// Lets StoreError::Kind be a QTest data column, as in badFilesAreReportedAndLeftAlone_data.
Q_DECLARE_METATYPE(StoreError::Kind)

namespace
{
// Names, sizes and contents of everything in a folder, to show that nothing changed.
QStringList snapshot(const QString& folder)
{
    QStringList out;
    // Hidden files and subfolders are included, so a journal or other file created beside the
    // store would show up.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QString hash;
        // Folders and files that cannot be opened get an empty hash but are still listed with
        // their name and size.
        if (QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly))
            hash = QString::fromLatin1(
                QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        // One line per entry: relative path, size and hex SHA-256, separated by spaces.
        out << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') +
                   QString::number(QFileInfo(path).size()) + QLatin1Char(' ') + hash;
    }
    // Sorted so the comparison does not depend on the order the iterator walks the folder.
    out.sort();
    return out;
}

// Writes bytes to path, replacing any file there; QFile closes it when the function returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestProgramStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensTheStoreBesideTheProgram();
    void storeIsReallyEncrypted();
    void encryptedStoreOpensInTheShellWithThePassword();
    void badFilesAreReportedAndLeftAlone_data();
    void badFilesAreReportedAndLeftAlone();
    void unreadableFolderIsReported();
};

void TestProgramStore::opensTheStoreBesideTheProgram()
{
    QTemporaryDir dir;
    // The store must be named price.mdb and lie directly in the folder given to openProgramStore.
    SqlCipherStore::createEmpty(QDir(dir.path()).filePath(QStringLiteral("price.mdb")),
                                appinfo::storePassword);
    QString message;
    auto db = openProgramStore(dir.path(), &message);
    // On failure the message says why, and it is printed with the failure.
    QVERIFY2(db, qPrintable(message));
    QCOMPARE(programStorePath(dir.path()),
             QDir::toNativeSeparators(dir.path() + QStringLiteral("/price.mdb")));
    // A reference dynamic_cast throws std::bad_cast if the opened store is of another type.
    auto& file = dynamic_cast<SqlCipherStore&>(*db);
    QCOMPARE(file.storedFieldNames(QStringLiteral("stations")),
             QStringList(
                 {QStringLiteral("data_number"), QStringLiteral("data_name"), QStringLiteral("data_group")}));
    // The outside lines table stores the same three fields as the extensions table.
    QCOMPARE(file.storedFieldNames(QStringLiteral("lines")),
             file.storedFieldNames(QStringLiteral("stations")));
    QCOMPARE(file.storedFieldNames(QStringLiteral("my_phone")),
             QStringList({QStringLiteral("name"), QStringLiteral("phone1"), QStringLiteral("phone2"),
                          QStringLiteral("address"), QStringLiteral("email"), QStringLiteral("note")}));
}

void TestProgramStore::storeIsReallyEncrypted()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("price.mdb"));
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    {
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        db->insert(schema::Table::Extensions,
                   {QStringLiteral("4711"), QStringLiteral("SecretName"), QStringLiteral("מחלקת סוד")});
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.size() > 0);
    // The SQLite header, table and field names, SQL text and the inserted values must all be
    // absent from the raw bytes.
    for (const char* plain :
         {"SQLite format 3", "stations", "data_number", "CREATE TABLE", "SecretName", "4711"})
        QVERIFY2(!bytes.contains(plain), plain);
    // Hebrew text is searched for as its UTF-8 bytes.
    QVERIFY(!bytes.contains(QStringLiteral("מחלקת סוד").toUtf8()));
}

void TestProgramStore::encryptedStoreOpensInTheShellWithThePassword()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("price.mdb"));
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    {
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        db->insert(schema::Table::OutsideLines,
                   {QStringLiteral("0101"), QStringLiteral("קו ראשי"), QStringLiteral("קו בזק")});
    }
    QProcess shell;
    // Needs the sqlcipher command-line shell on the PATH; without it the test fails at once.
    shell.start(QStringLiteral("sqlcipher"), {path});
    QVERIFY2(shell.waitForStarted(), "the sqlcipher shell is needed for this test");
    shell.write("PRAGMA key='580947';\nSELECT data_number, data_name FROM lines;\n");
    // Closing standard input ends the shell's script, so it exits and waitForFinished returns.
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished());
    // The shell prints the two fields separated by a bar; only the one inserted row is expected.
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(), QStringLiteral("0101|קו ראשי"));

    QProcess noKey;
    noKey.start(QStringLiteral("sqlcipher"), {path});
    QVERIFY(noKey.waitForStarted());
    noKey.write("SELECT count(*) FROM lines;\n");
    noKey.closeWriteChannel();
    QVERIFY(noKey.waitForFinished());
    // Without a key the count of one row never appears in the output.
    QVERIFY(!QString::fromUtf8(noKey.readAllStandardOutput()).contains(QStringLiteral("1")));
    // With any other key the file is no store at all.
    try {
        SqlCipherStore::open(path, QStringLiteral("580948"));
        QFAIL("the store opened with another key");
    } catch (const StoreError& e) {
        // A wrong key is reported as NotAStore, the same kind as a file that is no database at
        // all.
        QCOMPARE(e.kind(), StoreError::Kind::NotAStore);
    }
}

void TestProgramStore::badFilesAreReportedAndLeftAlone_data()
{
    // kind names how the file is made bad; errorKind is the StoreError kind the message must be
    // built from.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<StoreError::Kind>("errorKind");
    QTest::newRow("missing file") << "missing" << StoreError::Kind::NotFound;
    QTest::newRow("wrong password") << "wrong password" << StoreError::Kind::NotAStore;
    QTest::newRow("not a database") << "text file" << StoreError::Kind::NotAStore;
    QTest::newRow("empty file") << "empty file" << StoreError::Kind::NotAStore;
    QTest::newRow("a folder of that name") << "folder" << StoreError::Kind::NotAStore;
    QTest::newRow("store without the tables") << "no tables" << StoreError::Kind::NotAStore;
}

void TestProgramStore::badFilesAreReportedAndLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(StoreError::Kind, errorKind);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("price.mdb"));
    // For "missing" nothing is created, so the folder stays empty.
    if (kind == QLatin1String("wrong password"))
        SqlCipherStore::createEmpty(path, QStringLiteral("another"));
    else if (kind == QLatin1String("text file"))
        writeFile(path, QByteArray("name,number\nכהן,101\n").repeated(200));
    else if (kind == QLatin1String("empty file"))
        writeFile(path, QByteArray());
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("price.mdb")));
    else if (kind == QLatin1String("no tables")) {
        SqlCipherStore::createEmpty(path, appinfo::storePassword);
        // The new store is opened and closed once before the table is dropped.
        SqlCipherStore::open(path, appinfo::storePassword).reset();
        auto db = SqlCipherStore::open(path, appinfo::storePassword);
        // db is closed at the end of the block, before the snapshot is taken.
        db->exec("DROP TABLE my_phone");
    }
    // Taken after the bad file is prepared and before the program tries to open it.
    const QStringList before = snapshot(dir.path());

    QString message;
    auto db = openProgramStore(dir.path(), &message);
    // Every bad file yields a null store, never an exception.
    QVERIFY(!db);
    // The place, then why in Hebrew by the kind of failure; the store's own text below it.
    QVERIFY2(message.startsWith(
                 storemessages::openFailed(QDir::toNativeSeparators(path), StoreError(errorKind, QString()))),
             qPrintable(message));
    // An unchanged snapshot shows that opening created no file, not even for a missing store, and
    // changed or truncated none.
    QCOMPARE(snapshot(dir.path()), before);
}

void TestProgramStore::unreadableFolderIsReported()
{
    // A root process reads the folder despite its mode, so the failure could not happen.
    if (geteuid() == 0)
        QSKIP("root reads every folder whatever its mode");
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkdir(folder));
    SqlCipherStore::createEmpty(QDir(folder).filePath(QStringLiteral("price.mdb")), appinfo::storePassword);
    // Removes every permission, so the folder cannot be listed or entered.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions()));
    QString message;
    auto db = openProgramStore(folder, &message);
    // Permissions are restored before the checks, so QTemporaryDir can still remove the folder
    // even when a check fails.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!db);
    // The message names the folder that could not be read.
    QVERIFY2(message.contains(QDir::toNativeSeparators(folder)), qPrintable(message));
}

// QTEST_MAIN creates the application object and runs every test slot of TestProgramStore.
QTEST_MAIN(TestProgramStore)
#include "test_program_store.moc"
