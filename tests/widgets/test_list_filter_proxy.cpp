// The filtering proxy over a real list model, checked by Qt's model tester: the rows shown for
// a query, and that they stay right while the source fills, is sorted, changes and empties.

#include "widgets/FlexGridModel.h"
#include "widgets/ListFilterProxy.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using listsearch::FieldKind;

namespace
{
const QList<QStringList> rows{
    {"0455", "דנה כהן", "רפת"}, {"9", "Zoe Smith", "הנהלה"}, {"054-1234567", "יוסף לוי", "מחסן"},
    {"10", "אבי כהן", "רפת"},   {"100", "avi", ""},          {"201", "שָׁלוֹם מִזְרָחִי", "מחסן"},
};

struct Fixture {
    FlexGridModel source;
    ListFilterProxy proxy{{{0, FieldKind::Number}, {1, FieldKind::Text}, {2, FieldKind::Text}}};
    QAbstractItemModelTester tester{&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest};

    Fixture()
    {
        source.setCols(3);
        source.appendRows(rows);
        proxy.setSourceModel(&source);
    }
    // One column of the rows shown, top to bottom.
    QStringList shown(int column = 1) const
    {
        QStringList out;
        for (int r = 0; r < proxy.rowCount(); ++r)
            out << proxy.index(r, column).data().toString();
        return out;
    }
};
} // namespace

class TestListFilterProxy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("surname") << QStringLiteral("כהן") << QStringList{"דנה כהן", "אבי כהן"};
        QTest::newRow("number fragment") << QStringLiteral("455") << QStringList{"דנה כהן"};
        QTest::newRow("digits without dashes") << QStringLiteral("0541234") << QStringList{"יוסף לוי"};
        QTest::newRow("department") << QStringLiteral("מחסן") << QStringList{"יוסף לוי", "שָׁלוֹם מִזְרָחִי"};
        QTest::newRow("latin case") << QStringLiteral("AVI") << QStringList{"avi"};
        QTest::newRow("points") << QStringLiteral("שלום") << QStringList{"שָׁלוֹם מִזְרָחִי"};
        QTest::newRow("no hit") << QStringLiteral("זזז") << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{"דנה כהן", "Zoe Smith", "יוסף לוי",
                                                           "אבי כהן", "avi",       "שָׁלוֹם מִזְרָחִי"};
    }
    void filters()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        Fixture f;
        QSignalSpy changed(&f.proxy, &ListFilterProxy::shownRowsChanged);
        f.proxy.setFilterText(QStringLiteral("x")); // something else first
        f.proxy.setFilterText(typed);
        QCOMPARE(f.shown(), names);
        QCOMPARE(f.proxy.shownCount(), int(names.size()));
        QCOMPARE(f.proxy.totalCount(), int(rows.size()));
        QCOMPARE(f.proxy.filtering(), !typed.isEmpty());
        QCOMPARE(changed.count(), 2);
        // Every row shown maps to its source row and back.
        for (int r = 0; r < f.proxy.rowCount(); ++r) {
            const QModelIndex s = f.proxy.mapToSource(f.proxy.index(r, 1));
            QCOMPARE(s.data().toString(), names.at(r));
            QCOMPARE(f.proxy.mapFromSource(s).row(), r);
        }
    }

    // The source fills in batches, is sorted, a row changes, rows go: the rows shown follow
    // each time, in the source's order and under the query typed before.
    void followsTheSource()
    {
        Fixture f;
        f.proxy.setFilterText(QStringLiteral("כהן"));
        f.source.appendRows({{"7", "גיל כהן", "רכש"}, {"8", "אורי", "כהן ובניו"}});
        QCOMPARE(f.shown(), (QStringList{"דנה כהן", "אבי כהן", "גיל כהן", "אורי"}));
        f.source.sortRows(1, true);
        QCOMPARE(f.shown(), (QStringList{"אבי כהן", "אורי", "גיל כהן", "דנה כהן"}));
        f.source.setText(4, 1, QStringLiteral("דנה לוי")); // grid row 4 holds דנה כהן now
        QCOMPARE(f.shown(), (QStringList{"אבי כהן", "אורי", "גיל כהן"}));
        f.source.setRows(1); // only the heading row: an empty list
        QCOMPARE(f.proxy.rowCount(), 0);
        QCOMPARE(f.proxy.totalCount(), 0);
        f.source.appendRows(rows);
        QCOMPARE(f.shown(), (QStringList{"דנה כהן", "אבי כהן"}));
        // Looks alone change no row.
        QSignalSpy changed(&f.proxy, &ListFilterProxy::shownRowsChanged);
        f.source.setColAlignment(1, Qt::AlignCenter);
        QCOMPARE(changed.count(), 0);
    }

    // The headings are the source's.
    void headingsComeFromTheSource()
    {
        Fixture f;
        f.source.setText(0, 2, QStringLiteral("מחלקה"));
        QCOMPARE(f.proxy.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("מחלקה"));
    }
};

QTEST_MAIN(TestListFilterProxy)
#include "test_list_filter_proxy.moc"
