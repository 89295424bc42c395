// The phone book's name listing without a window: alphabetical order by the Hebrew
// collation (not code-point order) and the position each entry keeps.

#include "core/phonebook/BookListing.h"

#include <QLocale>
#include <QTest>

class TestBookListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ordersAlphabetically_data();
    void ordersAlphabetically();
    void orderDoesNotFollowTheProcessLocale();
    void entriesKeepTheirRecordPositions();
};

void TestBookListing::ordersAlphabetically_data()
{
    QTest::addColumn<QStringList>("names");    // in record order
    QTest::addColumn<QStringList>("expected"); // as the list shows them

    // Every row is chosen so that plain code-point order would give a different answer.
    QTest::newRow("latin, case does not split the alphabet")
        << QStringList{"Banana", "apple", "Cherry", "banana"}
        << QStringList{"apple", "banana", "Banana", "Cherry"};
    QTest::newRow("hebrew final letter collates as its letter")
        << QStringList{"ךב", "כא", "מים", "םא"} << QStringList{"כא", "ךב", "םא", "מים"};
    QTest::newRow("hebrew names before latin names") << QStringList{"David", "דוד", "Avi", "אבי", "תמר"}
                                                     << QStringList{"אבי", "דוד", "תמר", "Avi", "David"};
    QTest::newRow("hebrew alphabet, lengths")
        << QStringList{"שלום", "אבא", "תמר", "אב", "זאב", "ציון", "צפת"}
        << QStringList{"אב", "אבא", "זאב", "ציון", "צפת", "שלום", "תמר"};
    QTest::newRow("one name") << QStringList{"יוסי"} << QStringList{"יוסי"};
    QTest::newRow("no names") << QStringList{} << QStringList{};
}

void TestBookListing::ordersAlphabetically()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    BookListing l;
    l.fill(names);
    QStringList shown;
    for (const BookEntry& e : l.entries())
        shown << e.name;
    QCOMPARE(shown, expected);
}

void TestBookListing::orderDoesNotFollowTheProcessLocale()
{
    const QStringList names{"banana", "Apple", "בננה", "אגס"};
    const QStringList expected{"אגס", "בננה", "Apple", "banana"};
    const QLocale before;
    for (const QLocale& loc : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::Hebrew, QLocale::Israel)}) {
        QLocale::setDefault(loc);
        BookListing l;
        l.fill(names);
        QStringList shown;
        for (const BookEntry& e : l.entries())
            shown << e.name;
        QCOMPARE(shown, expected);
    }
    QLocale::setDefault(before);
}

void TestBookListing::entriesKeepTheirRecordPositions()
{
    // Duplicates keep record order among themselves; every entry points at its own record.
    const QStringList names{"דוד", "Zeev", "אבי", "דוד", "אבי"};
    BookListing l;
    l.fill(names);
    QList<int> positions;
    for (const BookEntry& e : l.entries()) {
        QCOMPARE(names.at(e.position), e.name);
        positions << e.position;
    }
    QCOMPARE(positions, (QList<int>{2, 4, 0, 3, 1}));
}

QTEST_GUILESS_MAIN(TestBookListing)
#include "test_book_listing.moc"
