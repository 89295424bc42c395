// The phone book's name listing without a window: alphabetical order by the Hebrew
// collation (not code-point order), the position each entry keeps, and the prefix search.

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
    void prefixSearch_data();
    void prefixSearch();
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

void TestBookListing::prefixSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // empty: nothing found

    QTest::newRow("C finds the first of CD and CDE") << "C"
                                                     << "CD";
    QTest::newRow("CD") << "CD"
                        << "CD";
    QTest::newRow("CDE") << "CDE"
                         << "CDE";
    QTest::newRow("lower-case c finds nothing") << "c"
                                                << "";
    QTest::newRow("longer than every name") << "ABCDEFG"
                                            << "";
    QTest::newRow("middle of a name is no prefix") << "D"
                                                   << "";
    QTest::newRow("empty text") << ""
                                << "";
    QTest::newRow("hebrew") << "מש"
                            << "משה";
    QTest::newRow("hebrew, final letter is not its letter") << "מםש"
                                                            << "";
}

void TestBookListing::prefixSearch()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    BookListing l;
    l.fill({"CDE", "AB", "משה", "CD", "מיכל"});
    const int i = l.findPrefix(text);
    if (found.isEmpty()) {
        QCOMPARE(i, -1);
    } else {
        QVERIFY(i >= 0);
        QCOMPARE(l.at(i).name, found);
        // The first match from the top of the list.
        for (int j = 0; j < i; ++j)
            QVERIFY(!l.at(j).name.startsWith(text));
    }
}

QTEST_GUILESS_MAIN(TestBookListing)
#include "test_book_listing.moc"
