// The encrypted file store behind the Store interface: whole-table reads in natural order,
// writes by identity, transactions that group writes, and the start-up check of its tables.

#include "shell/AppInfo.h"
#include "store/Cursor.h"
#include "store/SqlCipherStore.h"
#include "store/SqlStatement.h"
#include "tests/support/TempStore.h"

#include <QTest>

using schema::Table;

// Qt Test runs each private slot as one test; a slot with a matching _data slot runs once per row
// added there, and QFETCH reads that row's columns by name.
class TestFileStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void transactionGroupsWritesAndRollsBackWhenDropped();
    void writesInsideATransactionJoinIt();
    void changeAndDeleteReachOnlyTheRecordAsRead_data();
    void changeAndDeleteReachOnlyTheRecordAsRead();
    void recordsWithOddBytesCanBeChangedAndDeleted_data();
    void recordsWithOddBytesCanBeChangedAndDeleted();
    void uniqueInsertRefusesATakenKeyAndWritesNothing();
    void openRefusesAStoreThatLacksATableOrField_data();
    void openRefusesAStoreThatLacksATableOrField();
    void phoneBookFieldsAreReachedByPosition();
};

void TestFileStore::transactionGroupsWritesAndRollsBackWhenDropped()
{
    TempStore ts;
    {
        auto tx = ts.db().beginTransaction();
        ts.db().insert(Table::Extensions, {"1", "Avi", "A"});
        ts.db().insert(Table::Extensions, {"2", "Gad", "B"});
        // Dropped without commit: neither record reaches the file.
    }
    // Table::Extensions records land in the "stations" table, which the test reads through
    // TempStore itself rather than through ts.db().
    QCOMPARE(ts.rows(QStringLiteral("stations")).size(), 0);
    {
        auto tx = ts.db().beginTransaction();
        ts.db().insert(Table::Extensions, {"1", "Avi", "A"});
        ts.db().insert(Table::Extensions, {"2", "Gad", "B"});
        // The commit happens while tx is still alive, so leaving the block afterwards must keep
        // both records, as the comparison below checks.
        tx->commit();
    }
    QCOMPARE(ts.rows(QStringLiteral("stations")), QList<QStringList>({{"1", "Avi", "A"}, {"2", "Gad", "B"}}));
}

void TestFileStore::writesInsideATransactionJoinIt()
{
    TempStore ts;
    // One transaction spans both unique inserts and is committed only after the second one is
    // refused.
    auto tx = ts.db().beginTransaction();
    QVERIFY(ts.db().insertUnique(Table::OutsideLines, {"0101", "ראשי", "קו בזק"}, schema::directory::Number));
    // The unique insert sees the record its own transaction added.
    QVERIFY(!ts.db().insertUnique(Table::OutsideLines, {"0101", "שני", "קו בזק"}, schema::directory::Number));
    tx->commit();
    // Table::OutsideLines records are kept in "lines"; only the first record is there, so the
    // refused insert wrote nothing.
    QCOMPARE(ts.rows(QStringLiteral("lines")), QList<QStringList>({{"0101", "ראשי", "קו בזק"}}));
}

void TestFileStore::changeAndDeleteReachOnlyTheRecordAsRead_data()
{
    QTest::addColumn<QString>("otherProgram"); // what another program does after the read
    QTest::addColumn<bool>("reached");
    // An empty otherProgram means no outside write. Rows that touch record "2" expect refusal;
    // touching record "1" leaves "2" as read, so the write goes through.
    QTest::newRow("nothing") << QString() << true;
    QTest::newRow("changed the name")
        << "UPDATE stations SET data_name = 'Dan' WHERE data_number = '2'" << false;
    QTest::newRow("deleted it") << "DELETE FROM stations WHERE data_number = '2'" << false;
    QTest::newRow("changed another record")
        << "UPDATE stations SET data_name = 'Eli' WHERE data_number = '1'" << true;
}

void TestFileStore::changeAndDeleteReachOnlyTheRecordAsRead()
{
    QFETCH(QString, otherProgram);
    QFETCH(bool, reached);
    // Each row runs twice, once changing and once deleting, each on a fresh TempStore so the first
    // pass leaves nothing behind.
    for (const bool deleting : {false, true}) {
        TempStore ts;
        ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Gad", "B"}});
        // The cursor reads the table here, before the outside SQL runs, so it holds record "2" as
        // it was before any change by the other program.
        Cursor list(ts.db(), Table::Extensions);
        if (!otherProgram.isEmpty())
            ts.execOther(otherProgram);
        // The snapshot is taken after the outside write, so a refused write must leave the table
        // exactly as the other program left it.
        const QList<QStringList> before = ts.rows(QStringLiteral("stations"));
        try {
            if (deleting)
                list.removeAt(1);
            else
                list.changeAt(1, {schema::directory::Name}, {QStringLiteral("Noa")});
            QVERIFY2(reached, "the write went through although the record had changed");
        } catch (const RecordChangedError&) {
            QVERIFY2(!reached, "the write was refused although the record was as read");
            QCOMPARE(ts.rows(QStringLiteral("stations")), before);
            // A refused write skips the comparison with expected below.
            continue;
        }
        // Index 1 is record "2". Example, "changed another record": before is {1,Eli,A},{2,Gad,B};
        // a change gives {2,Noa,B}, a delete leaves only {1,Eli,A}.
        QList<QStringList> expected = before;
        if (deleting)
            expected.removeAt(1);
        else
            expected[1][schema::directory::Name] = QStringLiteral("Noa");
        QCOMPARE(ts.rows(QStringLiteral("stations")), expected);
    }
}

void TestFileStore::recordsWithOddBytesCanBeChangedAndDeleted_data()
{
    // The hex text goes into an X'...' literal and is later compared with SQLite's hex() output,
    // which is upper case, so every row uses upper-case digits.
    QTest::addColumn<QByteArray>("nameHex"); // the name's bytes as another program stored them
    QTest::addColumn<QString>("shown");      // the name as the program reads it
    QTest::newRow("not UTF-8") << QByteArray("FF41") << QString(QChar(QChar::ReplacementCharacter)) + u'A';
    QTest::newRow("byte-order mark first") << QByteArray("EFBBBF416263") << QStringLiteral("Abc");
    QTest::newRow("plain") << QByteArray("416263") << QStringLiteral("Abc");
    QTest::newRow("Hebrew") << QByteArray("D790D791") << QStringLiteral("אב");
    QTest::newRow("lead byte without its continuation")
        << QByteArray("D741") << QString(QChar(QChar::ReplacementCharacter)) + u'A';
    QTest::newRow("lead byte last") << QByteArray("41D7")
                                    << u'A' + QString(QChar(QChar::ReplacementCharacter));
    QTest::newRow("three-byte character") << QByteArray("E282AC") << QStringLiteral("€");
    QTest::newRow("four-byte character") << QByteArray("F09F9880") << QStringLiteral("😀");
}

void TestFileStore::recordsWithOddBytesCanBeChangedAndDeleted()
{
    QFETCH(QByteArray, nameHex);
    QFETCH(QString, shown);
    for (const bool deleting : {false, true}) {
        TempStore ts;
        // CAST of a blob to TEXT stores the bytes as they are, with no check that they are valid
        // UTF-8.
        ts.execOther(QStringLiteral("INSERT INTO stations VALUES ('7', CAST(X'%1' AS TEXT), 'A')")
                         .arg(QString::fromLatin1(nameHex)));
        Cursor list(ts.db(), Table::Extensions);
        QCOMPARE(list.fieldAt(0, schema::directory::Name), shown);
        if (deleting) {
            list.removeAt(0);
            QCOMPARE(ts.rows(QStringLiteral("stations")).size(), 0);
            continue;
        }
        // The name is left as it was shown; only the department changes.
        list.changeAt(0, {schema::directory::Name, schema::directory::Group}, {shown, QStringLiteral("B")});
        {
            // The check goes through a second connection and hex(), so the stored bytes are
            // compared exactly rather than as decoded text; the block ends the statement before
            // the cursor writes again.
            SqlStatement st(ts.fileOther(),
                            QStringLiteral("SELECT hex(data_name), data_group FROM stations"));
            QVERIFY(st.step());
            // Hex digits are ASCII, so toLatin1 yields the same bytes as the row's nameHex;
            // writing the shown name back left the stored bytes unchanged.
            QCOMPARE(st.text(0).toLatin1(), nameHex);
            QCOMPARE(st.text(1), QStringLiteral("B"));
        }
        // A second change through the same cursor still reaches the record.
        list.changeAt(0, {schema::directory::Group}, {QStringLiteral("C")});
        QCOMPARE(ts.rows(QStringLiteral("stations")).at(0).at(schema::directory::Group), QStringLiteral("C"));
    }
}

void TestFileStore::uniqueInsertRefusesATakenKeyAndWritesNothing()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"101", "Avi", "A"}});
    QVERIFY(!ts.db().insertUnique(Table::Extensions, {"101", "Gad", "B"}, schema::directory::Number));
    // Compared as text: "0101" is another number than "101".
    QVERIFY(ts.db().insertUnique(Table::Extensions, {"0101", "Gad", "B"}, schema::directory::Number));
    // The refused insert added no record; the two numbers coexist because the comparison is by
    // text.
    QCOMPARE(ts.rows(QStringLiteral("stations")),
             QList<QStringList>({{"101", "Avi", "A"}, {"0101", "Gad", "B"}}));
}

void TestFileStore::openRefusesAStoreThatLacksATableOrField_data()
{
    // damage is SQL run through another connection to break the file; named is text that the open
    // error must contain.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("named");
    QTest::newRow("no phone book") << "DROP TABLE my_phone"
                                   << "my_phone";
    // The stations table is rebuilt with only number and name, so data_group is missing.
    QTest::newRow("no department field") << "CREATE TABLE s2 (data_number TEXT, data_name TEXT); DROP TABLE "
                                            "stations; ALTER TABLE s2 RENAME TO "
                                            "stations"
                                         << "data_group";
    // Five fields are one short of the six that the last test reaches by position; a seventh
    // beyond them is accepted there.
    QTest::newRow("a phone book of five fields")
        << "DROP TABLE my_phone; CREATE TABLE my_phone (a TEXT, b TEXT, c TEXT, d TEXT, e TEXT)"
        << "my_phone";
}

void TestFileStore::openRefusesAStoreThatLacksATableOrField()
{
    QFETCH(QString, damage);
    QFETCH(QString, named);
    TempStore ts;
    ts.execOther(damage);
    try {
        // Reaching the next line means the open succeeded, which fails the test.
        SqlCipherStore::open(ts.path(), appinfo::storePassword);
        QFAIL("a damaged store was opened");
    } catch (const StoreError& e) {
        QCOMPARE(e.kind(), StoreError::Kind::NotAStore);
        QVERIFY2(e.text().contains(named), qPrintable(e.text()));
    }
}

void TestFileStore::phoneBookFieldsAreReachedByPosition()
{
    // The phone book's six fields are known by their place in the record, not their names: a
    // store whose table names them otherwise (and keeps a seventh after them) works the same.
    TempStore ts;
    ts.execOther(QStringLiteral("DROP TABLE my_phone; CREATE TABLE my_phone (שם TEXT, t1 TEXT, t2 TEXT, "
                                "\"the address\" TEXT, mail TEXT, remark TEXT, extra TEXT)"));
    ts.execOther(
        QStringLiteral("INSERT INTO my_phone VALUES ('אבי', '1', '2', 'רחוב', 'a@b.c', 'הערה', 'x')"));
    // A new store is opened after the table was rebuilt; its records carry six fields and the
    // seventh column is left out.
    auto db = SqlCipherStore::open(ts.path(), appinfo::storePassword);
    QCOMPARE(recordsOf(*db, Table::PhoneBook),
             (QList<QStringList>{{"אבי", "1", "2", "רחוב", "a@b.c", "הערה"}}));
    // Only two values are given; the remaining fields read back as empty strings, as the final
    // comparison shows.
    db->insert(Table::PhoneBook, {"בני", "3"});
    QVERIFY(db->containsText(Table::PhoneBook, schema::phonebook::Phone1, QStringLiteral("3")));
    // readTable returns one rowid per record and the values flat, six per record: record 0 at
    // 0..5, record 1 at 6..11, hence mid(6, 6) and mid(0, 6) below.
    const TableRows rows = db->readTable(Table::PhoneBook, {});
    db->update(Table::PhoneBook, {rows.rowids.at(1), rows.values.mid(6, 6), {}}, {schema::phonebook::Email},
               {QStringLiteral("b@c.d")});
    db->remove(Table::PhoneBook, {rows.rowids.at(0), rows.values.mid(0, 6), {}});
    // A newly opened store rereads the file, so the check sees what was written there after the
    // update and the removal.
    QCOMPARE(recordsOf(*SqlCipherStore::open(ts.path(), appinfo::storePassword), Table::PhoneBook),
             (QList<QStringList>{{"בני", "3", "", "", "b@c.d", ""}}));
}

// QTEST_GUILESS_MAIN builds main without a GUI application; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestFileStore)
#include "test_file_store.moc"
