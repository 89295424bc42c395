// The grid's table model keeps the promises of Qt's item models through every change the
// windows make, and its heading sort follows the program's one generic order.

#include "core/common/GenericOrder.h"
#include "widgets/FlexGridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class TestGridModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsTheModelContractThroughEveryChange();
    void headingRowIsTheHeaderNotADataRow();
    void sortFollowsTheGenericOrderAndMovesWholeRows_data();
    void sortFollowsTheGenericOrderAndMovesWholeRows();
};

void TestGridModel::keepsTheModelContractThroughEveryChange()
{
    FlexGridModel model;
    // The tester checks every signal and answer of the model as the changes below happen, and
    // fails the test on the first broken promise.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // rows() counts grid row 0, the heading. rowCount(), the item model's count, leaves it out.
    model.setCols(4);
    model.setRows(3);
    model.setText(0, 1, QStringLiteral("שם"));
    model.setText(2, 1, QStringLiteral("דנה"));
    // Tab-separated fields fill one column each.
    model.addItem(QStringLiteral("3\tAvi\tA\t0"));
    // The second row has only 2 of the 4 fields, to test short rows.
    model.appendRows({{QStringLiteral("1"), QStringLiteral("Gad"), QStringLiteral("B"), QStringLiteral("1")},
                      {QStringLiteral("2"), QStringLiteral("Dan")}});
    // 3 rows set, plus 1 added, plus 2 appended makes 6 grid rows. Without the heading, that is 5
    // model rows.
    QCOMPARE(model.rows(), 6);
    QCOMPARE(model.rowCount(), 5);
    model.setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    model.sortRows(0, true);
    model.sortRows(1, false);
    // Shrinks columns, then rows down to the heading alone; the heading's text must survive.
    model.setCols(3);
    model.setRows(2);
    model.setRows(1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.text(0, 1), QStringLiteral("שם"));
}

void TestGridModel::headingRowIsTheHeaderNotADataRow()
{
    FlexGridModel model;
    model.setCols(2);
    model.setRows(2);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    model.setText(0, 0, QStringLiteral("שלוחה מס"));
    // Grid row 0 becomes header data, so only headerDataChanged fires. Grid row 1 is model row 0,
    // so only dataChanged fires for it.
    model.setText(1, 0, QStringLiteral("101"));
    QCOMPARE(header.size(), 1);
    QCOMPARE(data.size(), 1);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("שלוחה מס"));
    // Model index row 0 is grid row 1.
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("101"));
}

void TestGridModel::sortFollowsTheGenericOrderAndMovesWholeRows_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("numbers by value, before text")
        << QStringList{"10", "b", "9", "a", "0101"} << true << QStringList{"9", "10", "0101", "a", "b"};
    QTest::newRow("descending puts text first")
        << QStringList{"10", "b", "9", "a"} << false << QStringList{"b", "a", "10", "9"};
    QTest::newRow("words a number parser would read are text")
        << QStringList{"Nan", "Inf", "1e3", "0x10", "-2", "1.5", "1.2.3", "7"} << true
        << QStringList{"-2", "1.5", "7", "0x10", "1.2.3", "1e3", "Inf", "Nan"};
    QTest::newRow("equal keys keep their order")
        << QStringList{"5", "05", "x", "5"} << true << QStringList{"5", "05", "5", "x"};
}

void TestGridModel::sortFollowsTheGenericOrderAndMovesWholeRows()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, ascending);
    QFETCH(QStringList, expected);
    FlexGridModel model;
    model.setCols(2);
    QList<QStringList> rows;
    for (int i = 0; i < keys.size(); ++i)
        rows.append({keys.at(i), QString::number(i)});
    model.appendRows(rows);
    model.sortRows(0, ascending);
    QStringList sorted;
    // Starts at 1 to skip the heading row.
    for (int r = 1; r < model.rows(); ++r) {
        sorted << model.text(r, 0);
        // The rest of the row travelled with its key.
        QCOMPARE(keys.at(model.text(r, 1).toInt()), model.text(r, 0));
    }
    QCOMPARE(sorted, expected);
    // Each neighbouring pair is in the comparator's order: the grid uses that comparator.
    for (int i = 1; i < sorted.size(); ++i) {
        // Checks each sorted neighbour pair with the program's comparator, on keys built by keyOf.
        const int c = genericorder::compare(genericorder::keyOf(sorted.at(i - 1)), sorted.at(i - 1),
                                            genericorder::keyOf(sorted.at(i)), sorted.at(i));
        QVERIFY(ascending ? c <= 0 : c >= 0);
    }
}

QTEST_MAIN(TestGridModel)
#include "test_grid_model.moc"
