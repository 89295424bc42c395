// The store's cursor and the listing built from it, on a real encrypted file: numbers kept as
// typed text, the duplicate check by text, identities, reading with progress, and the fill
// order matching the grid's own generic sort.

#include "core/directory/DirectoryListing.h"
#include "store/Cursor.h"
#include "tests/support/TempStore.h"
#include "widgets/FlexGridModel.h"

#include <QtTest>

// Each slot builds its own TempStore, so no case sees another's records; the `_data` slot feeds
// its rows to the test slot of the same name.
class TestStoreCursor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbersStayTextAndDuplicatesCompareAsText();
    void identityFollowsTheFileAndTheCursor();
    void readingReportsProgressAndCanStop();
    void fillOrderIsTheGridsGenericOrder_data();
    void fillOrderIsTheGridsGenericOrder();
};

// Leading zeros and integer-stored numbers are both checked by their text, so "12", "012" and
// "0012" are three different numbers here.
void TestStoreCursor::numbersStayTextAndDuplicatesCompareAsText()
{
    TempStore ts;
    Cursor c(ts.db(), schema::Table::Extensions);
    QVERIFY(c.addNewUnique({"0101", "Avi", "A"}, 0));
    QVERIFY(c.addNewUnique({"12", "Ben", "B"}, 0));
    QVERIFY(c.addNewUnique({"012", "Gil", "C"}, 0)); // another text than "12"
    // A refused add returns false and writes nothing: the stored rows below still hold only the
    // first three records.
    QVERIFY(!c.addNewUnique({"12", "Dup", "D"}, 0));
    QVERIFY(c.fileHasText(0, QStringLiteral("0101")));
    // The stored "0101" is not found as "101", so the text is not read as the number 101.
    QVERIFY(!c.fileHasText(0, QStringLiteral("101")));
    // Rows come back in insertion order with their leading zeros intact.
    QCOMPARE(ts.rows(QStringLiteral("stations")),
             QList<QStringList>({{"0101", "Avi", "A"}, {"12", "Ben", "B"}, {"012", "Gil", "C"}}));
    // A number stored by another program as an integer is compared by its text form.
    ts.execOther(QStringLiteral("INSERT INTO stations VALUES (55, 'Int', 'E')"));
    // The integer 55 written by the other connection blocks the text "55".
    QVERIFY(!c.addNewUnique({"55", "Again", "F"}, 0));
    // "055" has the same value as 55 but a different text, so it is accepted.
    QVERIFY(c.addNewUnique({"055", "Padded", "F"}, 0));
}

void TestStoreCursor::identityFollowsTheFileAndTheCursor()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"1", "Avi", "A"}, {"2", "Ben", "B"}});
    Cursor list(ts.db(), schema::Table::Extensions);
    // With two records, positions 0 and 1 have identities; 2 and -1 are out of range and give an
    // invalid one.
    QVERIFY(list.identityAt(1).isValid());
    QVERIFY(!list.identityAt(2).isValid());
    QVERIFY(!list.identityAt(-1).isValid());
    {
        // A second cursor on the unchanged file gives the same identity for the same position, so
        // identity is not bound to one cursor object.
        Cursor again(ts.db(), schema::Table::Extensions);
        QCOMPARE(again.identityAt(1), list.identityAt(1));
    }
    // Only record "2" (position 1) is changed, so position 0 keeps its identity while position 1
    // does not.
    ts.execOther(QStringLiteral("UPDATE stations SET data_group = 'Z' WHERE data_number = '2'"));
    Cursor after(ts.db(), schema::Table::Extensions);
    QVERIFY(after.identityAt(1) != list.identityAt(1));
    QVERIFY(!list.stillMatches(1));
    QVERIFY(list.stillMatches(0));
    // Deleting the first record leaves the file with only the edited "2" row, and this cursor then
    // reports no identity at position 0.
    list.moveFirst();
    list.deleteCurrent();
    QVERIFY(!list.identityAt(0).isValid());
    QCOMPARE(ts.rows(QStringLiteral("stations")), QList<QStringList>({{"2", "Ben", "Z"}}));
}

void TestStoreCursor::readingReportsProgressAndCanStop()
{
    TempStore ts;
    // The recursive query inserts 3000 records numbered 1 to 3000 as integers, through the other
    // connection.
    ts.execOther(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000)"
                       " INSERT INTO stations SELECT x, 'N' || x, 'G' FROM n"));
    int calls = 0;
    // The callback counts its calls and always returns true, so reading never stops.
    Cursor c(ts.db(), schema::Table::Extensions, [&] { return ++calls > 0; });
    QCOMPARE(c.recordCount(), 3000);
    // Integer division gives 3000 / 512 = 5, so the callback must fire repeatedly while the 3000
    // records are read, not once at the end.
    QVERIFY(calls >= 3000 / 512);
    // The last position holds "3000": the integer reads back as text, in insertion order.
    QCOMPARE(c.fieldAt(2999, 0), QStringLiteral("3000"));

    calls = 0;
    // The callback returns true on call 1 (1 < 2) and false on call 2; reading then throws
    // StoreError and makes no further call, hence exactly 2.
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             Cursor(ts.db(), schema::Table::Extensions, [&] { return ++calls < 2; }));
    QCOMPARE(calls, 2);
}

void TestStoreCursor::fillOrderIsTheGridsGenericOrder_data()
{
    QTest::addColumn<QStringList>("numbers");
    // By value these run 1, 9, 10, 100, 0101, while text order would put "0101" first.
    QTest::newRow("numbers as numbers") << QStringList{"100", "9", "10", "0101", "1"};
    // Four texts have the value 10, so their order shows whether ties keep read order; the fourth
    // column holds the read position, which makes any reordering visible.
    QTest::newRow("equal values keep read order") << QStringList{"10", "010", "9", "0010", "10"};
    // Texts that are not plain numbers, such as empty, padded with spaces, an exponent, a sign,
    // trailing letters or a non-Latin digit, test where the non-numbers land and in what order.
    QTest::newRow("other text after numbers")
        << QStringList{"abc", "12", "", " 7", "1e1", "Abc", "-3", "12a", "٣", "7 "};
}

void TestStoreCursor::fillOrderIsTheGridsGenericOrder()
{
    QFETCH(QStringList, numbers);
    TempStore ts;
    QList<QStringList> rows;
    for (int i = 0; i < numbers.size(); ++i)
        rows << QStringList{numbers.at(i), QStringLiteral("name %1").arg(i), QStringLiteral("g")};
    ts.insert(QStringLiteral("stations"), rows);
    Cursor c(ts.db(), schema::Table::Extensions);

    QList<QStringList> filled;
    const QList<int> order = listing::numberOrder(c);
    // Both sides are compared on all four columns, so the fill must give each record's read
    // position as its fourth field.
    listing::appendRows(c, order, 0, int(order.size()), filled);

    // The grid's own generic ascending sort of the rows in read order.
    FlexGridModel model;
    // Four columns hold three fields plus the read position.
    model.setCols(4);
    QList<QStringList> readOrder;
    for (int p = 0; p < c.recordCount(); ++p)
        readOrder << QStringList{c.fieldAt(p, 0), c.fieldAt(p, 1), c.fieldAt(p, 2), QString::number(p)};
    model.appendRows(readOrder);
    model.sortRows(0, true);
    QList<QStringList> sorted;
    // Row 0 is skipped; the appended rows start at row 1.
    for (int r = 1; r < model.rows(); ++r)
        sorted << QStringList{model.text(r, 0), model.text(r, 1), model.text(r, 2), model.text(r, 3)};
    QCOMPARE(filled, sorted);
}

QTEST_MAIN(TestStoreCursor)
#include "test_store_cursor.moc"
