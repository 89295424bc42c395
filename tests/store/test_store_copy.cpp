// A whole store copied onto another, value by value: every value arrives with exactly the bytes
// it had (a leading byte-order mark, bytes that are not UTF-8, a NUL character, Hebrew) where the
// target can hold them; where it cannot (a server's text), the copy lists the records and fields
// and writes nothing, or with --allow-changes writes them changed and says so. Both ways: from a
// file to the test's store (a file or a server database) and from the test's store to a file.

#include "shell/AppInfo.h"
#include "store/StoreCopy.h"
#include "tests/support/TempStore.h"

#include <QProcess>
#include <QtTest>

using schema::Table;

namespace
{
// Names as other programs may have stored them, one record each (numbered 1, 2, ...).
struct StoredName {
    const char* what;
    QByteArray hex;
    bool textOnServer; // a server's text can hold it
};
const StoredName storedNames[] = {
    {"plain", "416263", true},
    {"byte-order mark first", "EFBBBF416263", true},
    {"Hebrew", "D7A9D79CD795D79D", true},
    {"NUL inside", "610062", false},
    {"not UTF-8", "FF41", false},
};

QByteArray bytesOf(const StoredName& n)
{
    return QByteArray::fromHex(n.hex);
}

// A field of every record as the store holds it, byte for byte, in record order.
QList<QByteArray> storedField(Store& store, Table table, int field)
{
    const TableRows rows = store.readTable(table, {});
    QList<QByteArray> values;
    for (qsizetype r = 0; r < rows.rowids.size(); ++r) {
        const qsizetype at = r * rows.fieldCount + field;
        values.append(rows.storedBytes.value(at, rows.values.at(at).toUtf8()));
    }
    return values;
}

QList<QByteArray> storedNamesIn(Store& store)
{
    return storedField(store, Table::Extensions, schema::directory::Name);
}

// Adds the names (as records 1, 2, ...) through SQL of the store's own, bytes as given.
void storeNames(TempStore& ts, const QList<StoredName>& names)
{
    int number = 0;
    for (const StoredName& n : names) {
        const QString hex = QString::fromLatin1(bytesOf(n).toHex());
        ++number;
        ts.execOther(QStringLiteral("INSERT INTO stations VALUES ('%1', CAST(X'%2' AS TEXT), 'A')")
                         .arg(number)
                         .arg(hex),
                     QStringLiteral("INSERT INTO stations (data_number, data_name, data_group) VALUES "
                                    "('%1', convert_from(decode('%2', 'hex'), 'UTF8'), 'A')")
                         .arg(number)
                         .arg(hex));
    }
}

// A store file in folder holding every name above.
std::unique_ptr<SqlCipherStore> fileWithEveryName(const QString& folder)
{
    const QString path = folder + QStringLiteral("/source.mdb");
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    int number = 0;
    for (const StoredName& n : storedNames)
        db->exec(QStringLiteral("INSERT INTO stations VALUES ('%1', CAST(X'%2' AS TEXT), 'A')")
                     .arg(++number)
                     .arg(QString::fromLatin1(bytesOf(n).toHex()))
                     .toUtf8()
                     .constData());
    return db;
}

int runKvrdesk(const QStringList& args, QString* err)
{
    QProcess p;
    p.start(qEnvironmentVariable("KVR_BIN_DIR") + QStringLiteral("/kvrdesk"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}
} // namespace

class TestStoreCopy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromAFileEveryValueExactOrListed_data();
    void fromAFileEveryValueExactOrListed();
    void toAFileEveryValueExact();
    void commandRefusesChangesUnlessAllowed();
};

void TestStoreCopy::fromAFileEveryValueExactOrListed_data()
{
    QTest::addColumn<bool>("allowChanges");
    QTest::newRow("changes refused") << false;
    QTest::newRow("changes allowed") << true;
}

void TestStoreCopy::fromAFileEveryValueExactOrListed()
{
    QFETCH(bool, allowChanges);
    TempStore ts;
    const auto source = fileWithEveryName(ts.folder());
    const storecopy::Outcome outcome = storecopy::copy(*source, ts.db(), {false, allowChanges});

    // The values a server cannot hold are listed by record, number and field.
    QStringList listed;
    for (const storecopy::ValueChange& c : outcome.changes)
        listed << QStringLiteral("%1 %2 %3 %4%5")
                      .arg(c.record)
                      .arg(c.key)
                      .arg(c.field)
                      .arg(c.nulLeftOut ? "nul" : "")
                      .arg(c.bytesReplaced ? "bytes" : "");
    const QStringList expectedList = ts.onServer() ? QStringList{"4 4 1 nul", "5 5 1 bytes"} : QStringList{};
    QCOMPARE(listed, expectedList);

    QList<QByteArray> expected;
    for (const StoredName& n : storedNames)
        expected.append(bytesOf(n));
    if (ts.onServer() && !allowChanges) {
        QVERIFY(!outcome.copied);
        expected.clear(); // nothing was written
    } else if (ts.onServer()) {
        expected[3] = "ab"; // the NUL left out
        expected[4] = "\xEF\xBF\xBD"
                      "A"; // U+FFFD in place of the byte that is not UTF-8
    }
    QCOMPARE(outcome.copied, !ts.onServer() || allowChanges);
    QCOMPARE(storedNamesIn(ts.other()), expected);
    if (outcome.copied)
        QCOMPARE(outcome.counts[0], qsizetype(std::size(storedNames)));
}

void TestStoreCopy::toAFileEveryValueExact()
{
    TempStore ts;
    QList<StoredName> held;
    for (const StoredName& n : storedNames) {
        if (n.textOnServer || !ts.onServer())
            held.append(n);
    }
    storeNames(ts, held);
    ts.insert(QStringLiteral("my_phone"), {{QStringLiteral("\uFEFFכהן"), "050"}});
    const QString path = ts.folder() + QStringLiteral("/target.mdb");
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    const auto target = SqlCipherStore::open(path, appinfo::storePassword);

    const storecopy::Outcome outcome = storecopy::copy(ts.db(), *target, {});
    QVERIFY(outcome.copied);
    QVERIFY(outcome.changes.isEmpty());
    QList<QByteArray> expected;
    for (const StoredName& n : held)
        expected.append(bytesOf(n));
    QCOMPARE(storedNamesIn(*target), expected);
    QCOMPARE(storedField(*target, Table::PhoneBook, schema::phonebook::Name),
             QList<QByteArray>{"\xEF\xBB\xBF" + QStringLiteral("כהן").toUtf8()});
}

void TestStoreCopy::commandRefusesChangesUnlessAllowed()
{
    TempStore ts;
    fileWithEveryName(ts.folder()).reset();
    const QStringList copy{QStringLiteral("copy-store"), ts.folder() + QStringLiteral("/source.mdb"),
                           ts.storeOption()};
    QString err;
    if (!ts.onServer()) {
        QCOMPARE(runKvrdesk(copy, &err), 0);
        QCOMPARE(storedNamesIn(ts.other()).size(), qsizetype(std::size(storedNames)));
        return;
    }
    // Refused, the records and fields named, nothing written, a status that says so.
    QCOMPARE(runKvrdesk(copy, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("stations, record 4 (4), data_name")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("stations, record 5 (5), data_name")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("--allow-changes")), qPrintable(err));
    QVERIFY(storedNamesIn(ts.other()).isEmpty());
    // Allowed: copied, the changes still listed, status 0.
    QCOMPARE(runKvrdesk(copy + QStringList{QStringLiteral("--allow-changes")}, &err), 0);
    QCOMPARE(storedNamesIn(ts.other()).size(), qsizetype(std::size(storedNames)));
}

QTEST_GUILESS_MAIN(TestStoreCopy)
#include "test_store_copy.moc"
