// The directory's listing over a real encrypted file: the rows come in the one generic order
// that the grid's heading sort also uses (numbers by value before other text, equal keys in
// read order), each with the position at which its record was read.

#include "core/directory/DirectoryListing.h"
#include "store/Cursor.h"
#include "tests/support/TempStore.h"

#include <QtTest>

class TestDirectoryListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsComeInTheGenericOrder_data();
    void rowsComeInTheGenericOrder();
    void listKindsShowTheirTables();
};

void TestDirectoryListing::rowsComeInTheGenericOrder_data()
{
    QTest::addColumn<QStringList>("numbers");          // in read order
    QTest::addColumn<QList<int>>("expectedPositions"); // read positions in listing order
    QTest::newRow("numbers as numbers")
        << QStringList{"100", "9", "10", "0101", "1"} << QList<int>{4, 1, 2, 0, 3};
    QTest::newRow("equal values keep read order")
        << QStringList{"10", "010", "9", "0010", "10"} << QList<int>{2, 0, 1, 3, 4};
    // Numbers (ASCII digits, spaces around them allowed) by value, then the other texts in the
    // Hebrew collation: "" < "12a" < "1e1" < Arabic-Indic three (a digit among digits) < "abc"
    // < "Abc" (small letters first). An exponent makes a text, not a number.
    QTest::newRow("other text after numbers")
        << QStringList{"abc", "12", "", " 7", "1e1", "Abc", "-3", "12a", "٣", "7 "}
        << QList<int>{6, 3, 9, 1, 2, 7, 4, 8, 0, 5};
}

void TestDirectoryListing::rowsComeInTheGenericOrder()
{
    QFETCH(QStringList, numbers);
    QFETCH(QList<int>, expectedPositions);
    TempStore ts;
    QList<QStringList> records;
    for (int i = 0; i < numbers.size(); ++i)
        records << QStringList{numbers.at(i), QStringLiteral("name %1").arg(i), QStringLiteral("g%1").arg(i)};
    ts.insert(QStringLiteral("stations"), records);
    Cursor c(ts.db(), schema::Table::Extensions);

    const QList<int> order = listing::numberOrder(c);
    QCOMPARE(order, expectedPositions);

    // Rows handed over in two batches join up to the whole list: number, name and department.
    QList<QStringList> filled;
    const int half = int(order.size()) / 2;
    listing::appendRows(c, order, 0, half, filled);
    listing::appendRows(c, order, half, int(order.size()), filled);
    QCOMPARE(filled.size(), records.size());
    for (int i = 0; i < filled.size(); ++i) {
        const int p = expectedPositions.at(i);
        QCOMPARE(filled.at(i), QStringList({records.at(p).at(0), records.at(p).at(1), records.at(p).at(2)}));
    }
}

void TestDirectoryListing::listKindsShowTheirTables()
{
    QCOMPARE(listing::tableFor(0), schema::Table::Extensions);
    QCOMPARE(listing::tableFor(1), schema::Table::OutsideLines);
}

QTEST_GUILESS_MAIN(TestDirectoryListing)
#include "test_directory_listing.moc"
