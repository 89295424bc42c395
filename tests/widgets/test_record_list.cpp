// The list model both record windows share: the rows of one read with each row's record in a
// role, kept in order by the sorting proxy, filled again by the helper with the chosen record
// and the user's sort kept, under Qt's item model tester on a real store.

#include "store/Schema.h"
#include "tests/support/TempStore.h"
#include "widgets/RecordList.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>

namespace
{

namespace field = schema::directory;

QList<ListColumn> directoryColumns()
{
    return {{field::Number, QStringLiteral("מס"), Qt::AlignCenter},
            {field::Name, QStringLiteral("שם")},
            {field::Group, QStringLiteral("מחלקה")}};
}

// A list of the extensions shown in a table view, as the directory window shows it.
struct ShownList {
    QWidget window;
    RecordList* list;
    QTableView* view;

    ShownList(Store& store, QList<ListColumn> columns = directoryColumns(), int keyField = field::Number)
        : list(new RecordList(store, schema::Table::Extensions, std::move(columns), 0, keyField,
                              {{field::Name, listsearch::FieldKind::Text}}, &window)),
          view(new QTableView(&window))
    {
        list->showIn(view, 1);
    }

    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 0; r < list->size(); ++r)
            out << view->model()->index(r, col).data().toString();
        return out;
    }
    QString chosenName() const
    {
        return list->chosenRow() < 0 ? QString() : list->textAt(list->chosenRow(), 1);
    }
};

} // namespace

class TestRecordList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsTheModelContractThroughFillsAndSorts();
    void rowsKnowTheirRecords();
    void sortsLikeTheDirectoryGrid_data();
    void sortsLikeTheDirectoryGrid();
    void alphabetColumnFollowsTheHebrewCollation();
    void fillKeepsTheChosenRecord_data();
    void fillKeepsTheChosenRecord();
    void failedReadKeepsRowsAndChoice();
    void anotherTableStartsInBaseOrder();
};

void TestRecordList::keepsTheModelContractThroughFillsAndSorts()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"100", "Dan", "C"}, {"9", "Avi", "A"}, {"10", "Ben", "B"}});
    ShownList shown(ts.db());
    // The tester checks every signal and answer of both models as the changes below happen and
    // fails the test on the first broken promise.
    QAbstractItemModelTester rows(shown.list->model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester order(shown.list->proxy(),
                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(shown.list->fill());
    shown.list->chooseRow(1);
    shown.list->proxy()->sort(1, Qt::DescendingOrder);
    ts.insert(QStringLiteral("stations"), {{"5", "Gil", "D"}});
    QVERIFY(shown.list->fill());
    ts.execOther(QStringLiteral("DELETE FROM stations WHERE data_number = '9'"));
    QVERIFY(shown.list->fill());
    shown.list->model()->setHeading(0, QStringLiteral("קו מס"));
    shown.list->setTable(schema::Table::OutsideLines);
    QVERIFY(shown.list->fill());
    QCOMPARE(shown.list->size(), 0);
    QCOMPARE(shown.list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("קו מס"));
}

void TestRecordList::rowsKnowTheirRecords()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"100", "Dan", "C"}, {"9", "Avi", "A"}, {"10", "Ben", "B"}});
    ShownList shown(ts.db());
    QVERIFY(shown.list->fill());
    QCOMPARE(shown.column(1), QStringList({"Avi", "Ben", "Dan"}));
    const Cursor* cursor = shown.list->cursor();
    for (int r = 0; r < shown.list->size(); ++r) {
        const QModelIndex cell = shown.view->model()->index(r, 2);
        const int position = cell.data(RecordListModel::PositionRole).toInt();
        QCOMPARE(position, shown.list->positionAt(r));
        // The position and the row number lead to the record the row shows.
        QCOMPARE(cursor->fieldAt(position, field::Name), shown.column(1).at(r));
        QCOMPARE(cell.data(RecordListModel::RowIdRole).toLongLong(), cursor->identityAt(position).rowid);
    }
    QCOMPARE(shown.list->model()->rowCount(), 3);
    QCOMPARE(shown.list->model()->columnCount(), 3);
}

void TestRecordList::sortsLikeTheDirectoryGrid_data()
{
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QList<int>>("sorts"); // column, negative for descending: -(column + 1)
    QTest::addColumn<QStringList>("names");
    const QList<QStringList> numbers{
        {"100", "Dan", "C"}, {"9", "Avi", "A"}, {"10", "Ben", "Q"}, {"0101", "Gil", "B"}};
    QTest::newRow("filled: numbers by value")
        << numbers << QList<int>{} << QStringList{"Avi", "Ben", "Dan", "Gil"};
    QTest::newRow("number descending")
        << numbers << QList<int>{-1} << QStringList{"Gil", "Dan", "Ben", "Avi"};
    QTest::newRow("department ascending")
        << numbers << QList<int>{2} << QStringList{"Avi", "Gil", "Dan", "Ben"};
    // Equal departments keep the order shown before the sort, in either direction.
    const QList<QStringList> sameGroups{
        {"4", "Dan", "X"}, {"2", "Ben", "Y"}, {"3", "Avi", "X"}, {"1", "Gil", "Y"}};
    QTest::newRow("ties in number order")
        << sameGroups << QList<int>{2} << QStringList{"Avi", "Dan", "Gil", "Ben"};
    QTest::newRow("ties in number order, descending")
        << sameGroups << QList<int>{-3} << QStringList{"Gil", "Ben", "Avi", "Dan"};
    QTest::newRow("ties in the order of the sort before")
        << sameGroups << QList<int>{-2, 2} << QStringList{"Dan", "Avi", "Gil", "Ben"};
    QTest::newRow("numbers before text")
        << QList<QStringList>{{"abc", "Dan", ""}, {"12", "Avi", ""}, {"-3", "Ben", ""}} << QList<int>{}
        << QStringList{"Ben", "Avi", "Dan"};
}

void TestRecordList::sortsLikeTheDirectoryGrid()
{
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<int>, sorts);
    QFETCH(QStringList, names);
    TempStore ts;
    ts.insert(QStringLiteral("stations"), records);
    ShownList shown(ts.db());
    QVERIFY(shown.list->fill());
    for (int s : sorts)
        shown.list->proxy()->sort(s < 0 ? -s - 1 : s, s < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    QCOMPARE(shown.column(1), names);
    // A new fill gives the same order again: the user's last sort over the number order.
    if (sorts.size() <= 1) {
        QVERIFY(shown.list->fill());
        QCOMPARE(shown.column(1), names);
    }
}

void TestRecordList::alphabetColumnFollowsTheHebrewCollation()
{
    TempStore ts;
    // Record order: Latin first, final forms beside their letters, equal names twice.
    ts.insert(QStringLiteral("my_phone"),
              {{"apple", "1"}, {"משה", "2"}, {"אבי", "3"}, {"Banana", "4"}, {"אבי", "5"}, {"ךא", "6"}});
    QWidget window;
    RecordList list(ts.db(), schema::Table::PhoneBook,
                    {{schema::phonebook::Name, QStringLiteral("שם"), Qt::AlignLeft, Qt::AlignLeft, false,
                      ListOrder::Alphabet},
                     {schema::phonebook::Phone1, QStringLiteral("טלפון 1")}},
                    0, -1, {}, &window);
    QVERIFY(list.fill());
    QStringList shown;
    QStringList phones;
    for (int r = 0; r < list.size(); ++r) {
        shown << list.textAt(r, 0);
        phones << list.textAt(r, 1);
    }
    QCOMPARE(shown, (QStringList{"אבי", "אבי", "ךא", "משה", "apple", "Banana"}));
    // Equal names stand in record order.
    QCOMPARE(phones.mid(0, 2), (QStringList{"3", "5"}));
    // Filled again after another desk's change, the kept collation keys give the same order.
    ts.insert(QStringLiteral("my_phone"), {{"בני", "7"}});
    QVERIFY(list.fill());
    shown.clear();
    for (int r = 0; r < list.size(); ++r)
        shown << list.textAt(r, 0);
    QCOMPARE(shown, (QStringList{"אבי", "אבי", "בני", "ךא", "משה", "apple", "Banana"}));
}

void TestRecordList::fillKeepsTheChosenRecord_data()
{
    QTest::addColumn<QString>("change"); // SQL of another desk
    QTest::addColumn<QString>("chosenAfter");
    QTest::newRow("nothing changed") << QString() << "Ben";
    QTest::newRow("a record before it") << "INSERT INTO stations VALUES ('1', 'Aaron', 'A')"
                                        << "Ben";
    QTest::newRow("its record renamed, number kept")
        << "UPDATE stations SET data_name = 'Benny' WHERE data_number = '10'"
        << "Benny";
    QTest::newRow("its record's number changed")
        << "UPDATE stations SET data_number = '11' WHERE data_number = '10'"
        << "";
    QTest::newRow("its record deleted") << "DELETE FROM stations WHERE data_number = '10'"
                                        << "";
}

void TestRecordList::fillKeepsTheChosenRecord()
{
    QFETCH(QString, change);
    QFETCH(QString, chosenAfter);
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"100", "Dan", "C"}, {"9", "Avi", "A"}, {"10", "Ben", "B"}});
    ShownList shown(ts.db());
    QVERIFY(shown.list->fill());
    shown.list->proxy()->sort(1, Qt::DescendingOrder);
    shown.list->chooseRow(int(shown.column(1).indexOf(QStringLiteral("Ben"))));
    QCOMPARE(shown.chosenName(), QStringLiteral("Ben"));
    if (!change.isEmpty())
        ts.execOther(change);
    QVERIFY(shown.list->fill());
    QCOMPARE(shown.chosenName(), chosenAfter);
    // Still in the user's order.
    QStringList names = shown.column(1);
    QVERIFY(std::is_sorted(names.begin(), names.end(), std::greater<>()));
    // A record just added is found by its number alone.
    ts.insert(QStringLiteral("stations"), {{"50", "Eli", "E"}});
    QVERIFY(shown.list->fill({-1, QStringLiteral("50"), true}));
    QCOMPARE(shown.chosenName(), QStringLiteral("Eli"));
}

void TestRecordList::failedReadKeepsRowsAndChoice()
{
    TempStore ts;
    QList<QStringList> records;
    for (int i = 0; i < 600; ++i)
        records << QStringList{QString::number(i), QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0')),
                               "G"};
    ts.insert(QStringLiteral("stations"), records);
    ShownList shown(ts.db());
    QVERIFY(shown.list->fill());
    shown.list->chooseRow(7);
    const Cursor* before = shown.list->cursor();
    ts.insert(QStringLiteral("stations"), {{"1000", "Late", "L"}});
    // The store stops the read half way (as when the window goes while the list fills).
    int calls = 0;
    QVERIFY(!shown.list->fill([&calls] { return ++calls < 2; }));
    QVERIFY(calls >= 2);
    QVERIFY(shown.list->lastFillFailed());
    QVERIFY(!shown.list->failure().isEmpty());
    QCOMPARE(shown.list->cursor(), before);
    QCOMPARE(shown.list->size(), 600);
    QCOMPARE(shown.chosenName(), QStringLiteral("Name 007"));
    // The next good fill brings the new record and keeps the choice.
    QVERIFY(shown.list->fill());
    QVERIFY(!shown.list->lastFillFailed());
    QCOMPARE(shown.list->size(), 601);
    QCOMPARE(shown.chosenName(), QStringLiteral("Name 007"));
}

void TestRecordList::anotherTableStartsInBaseOrder()
{
    TempStore ts;
    ts.insert(QStringLiteral("stations"), {{"2", "Avi", "A"}, {"1", "Ben", "B"}});
    ts.insert(QStringLiteral("lines"), {{"20", "Line B", "X"}, {"10", "Line A", "Y"}});
    ShownList shown(ts.db());
    QVERIFY(shown.list->fill());
    shown.list->proxy()->sort(1, Qt::AscendingOrder);
    QCOMPARE(shown.column(1), QStringList({"Avi", "Ben"}));
    shown.list->setTable(schema::Table::OutsideLines);
    QVERIFY(shown.list->fill());
    QVERIFY(!shown.list->proxy()->userSorted());
    QCOMPARE(shown.column(0), QStringList({"10", "20"}));
    // Back on the first table, again in number order.
    shown.list->setTable(schema::Table::Extensions);
    QVERIFY(shown.list->fill());
    QCOMPARE(shown.column(1), QStringList({"Ben", "Avi"}));
}

QTEST_MAIN(TestRecordList)
#include "test_record_list.moc"
