// The store's cursor on a real encrypted file: numbers kept as typed text, the duplicate check
// by text, identities, and reading with progress.

#include "store/Cursor.h"
#include "tests/support/TempStore.h"

#include <QtTest>

class TestStoreCursor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbersStayTextAndDuplicatesCompareAsText();
    void identityFollowsTheFileAndTheCursor();
    void readingReportsProgressAndCanStop();
};

void TestStoreCursor::numbersStayTextAndDuplicatesCompareAsText()
{
    TempStore ts;
    Store& db = ts.db();
    const auto addUnique = [&](const QStringList& values) {
        return db.insertUnique(schema::Table::Extensions, values, schema::directory::Number);
    };
    QVERIFY(addUnique({"0101", "Avi", "A"}));
    QVERIFY(addUnique({"12", "Ben", "B"}));
    QVERIFY(addUnique({"012", "Gil", "C"})); // another text than "12"
    QVERIFY(!addUnique({"12", "Dup", "D"}));
    QVERIFY(db.containsNumber(schema::Table::Extensions, QStringLiteral("0101")));
    QVERIFY(!db.containsNumber(schema::Table::Extensions, QStringLiteral("101")));
    QVERIFY(!db.containsNumber(schema::Table::OutsideLines, QStringLiteral("0101")));
    QCOMPARE(ts.rows(QStringLiteral("stations")),
             QList<QStringList>({{"0101", "Avi", "A"}, {"12", "Ben", "B"}, {"012", "Gil", "C"}}));
    // A number stored by another program as an integer is compared by its text form.
    ts.execOther(QStringLiteral("INSERT INTO stations VALUES (55, 'Int', 'E')"));
    QVERIFY(db.containsNumber(schema::Table::Extensions, QStringLiteral("55")));
    QVERIFY(!addUnique({"55", "Again", "F"}));
    QVERIFY(addUnique({"055", "Padded", "F"}));
}

void TestStoreCursor::identityFollowsTheFileAndTheCursor()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Ben", "B"}});
    Cursor list(ts.db(), schema::Table::Extensions);
    QVERIFY(list.identityAt(1).isValid());
    QVERIFY(!list.identityAt(2).isValid());
    QVERIFY(!list.identityAt(-1).isValid());
    {
        Cursor again(ts.db(), schema::Table::Extensions);
        QCOMPARE(again.identityAt(1), list.identityAt(1));
    }
    ts.execOther(QStringLiteral("UPDATE stations SET data_group = 'Z' WHERE data_number = '2'"));
    Cursor after(ts.db(), schema::Table::Extensions);
    QVERIFY(after.identityAt(1) != list.identityAt(1));
    QVERIFY(!list.stillMatches(1));
    QVERIFY(list.stillMatches(0));
    list.removeAt(0);
    QVERIFY(!list.identityAt(0).isValid());
    QCOMPARE(ts.rows(QStringLiteral("stations")), QList<QStringList>({{"2", "Ben", "Z"}}));
}

void TestStoreCursor::readingReportsProgressAndCanStop()
{
    TempStore ts;
    ts.execOther(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000)"
                       " INSERT INTO stations SELECT x, 'N' || x, 'G' FROM n"));
    int calls = 0;
    Cursor c(ts.db(), schema::Table::Extensions, [&] { return ++calls > 0; });
    QCOMPARE(c.recordCount(), 3000);
    QVERIFY(calls >= 3000 / 512);
    QCOMPARE(c.fieldAt(2999, 0), QStringLiteral("3000"));

    calls = 0;
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             Cursor(ts.db(), schema::Table::Extensions, [&] { return ++calls < 2; }));
    QCOMPARE(calls, 2);
}

QTEST_GUILESS_MAIN(TestStoreCursor)
#include "test_store_cursor.moc"
