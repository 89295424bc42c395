// The search over a list's order, on the rows of a real store, checked by Qt's model tester:
// the rows shown for a query, and that they stay right while the list is filled again, sorted,
// changed by another desk and emptied.

#include "store/Cursor.h"
#include "tests/support/TempStore.h"
#include "widgets/ListFilterProxy.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using listsearch::FieldKind;

namespace
{
namespace field = schema::directory;

const QList<QStringList> rows{
    {"0455", "דנה כהן", "רפת"}, {"9", "Zoe Smith", "הנהלה"}, {"054-1234567", "יוסף לוי", "מחסן"},
    {"10", "אבי כהן", "רפת"},   {"100", "avi", ""},          {"201", "שָׁלוֹם מִזְרָחִי", "מחסן"},
};

// The list shows the number and the name; the search also looks in the department, which no
// column shows.
struct Fixture {
    TempStore ts;
    RecordListModel model{{{field::Number, QStringLiteral("מס")}, {field::Name, QStringLiteral("שם")}}};
    ListFilterProxy proxy{&model,
                          0,
                          {{field::Number, FieldKind::Number},
                           {field::Name, FieldKind::Text},
                           {field::Group, FieldKind::Text}}};
    QAbstractItemModelTester tester{&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest};

    Fixture()
    {
        ts.insert(QStringLiteral("stations"), rows);
        fill();
    }
    void fill() { model.setRows(std::make_unique<Cursor>(ts.db(), schema::Table::Extensions)); }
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
    // The rows shown stand in the list's order: numbers by value.
    void filters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("surname") << QStringLiteral("כהן") << QStringList{"אבי כהן", "דנה כהן"};
        QTest::newRow("number fragment") << QStringLiteral("455") << QStringList{"דנה כהן"};
        QTest::newRow("digits without dashes") << QStringLiteral("0541234") << QStringList{"יוסף לוי"};
        QTest::newRow("department, not shown")
            << QStringLiteral("מחסן") << QStringList{"שָׁלוֹם מִזְרָחִי", "יוסף לוי"};
        QTest::newRow("latin case") << QStringLiteral("AVI") << QStringList{"avi"};
        QTest::newRow("points") << QStringLiteral("שלום") << QStringList{"שָׁלוֹם מִזְרָחִי"};
        QTest::newRow("no hit") << QStringLiteral("זזז") << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{"Zoe Smith",  "אבי כהן", "avi",
                                                           "שָׁלוֹם מִזְרָחִי", "דנה כהן", "יוסף לוי"};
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
        // A space more at the end shows the same rows: nothing changes.
        QVERIFY(!f.proxy.setFilterText(typed + QLatin1Char(' ')));
        QCOMPARE(changed.count(), 2);
        // Every row shown maps to its model row and back, and the model row is the record's.
        for (int r = 0; r < f.proxy.rowCount(); ++r) {
            const QModelIndex s = f.proxy.mapToSource(f.proxy.index(r, 1));
            QCOMPARE(s.data().toString(), names.at(r));
            QCOMPARE(f.model.cursor()->fieldAt(s.row(), field::Name), names.at(r));
            QCOMPARE(f.proxy.mapFromSource(s).row(), r);
        }
    }

    // Another desk adds rows, the list is sorted, a record changes, every record goes: the rows
    // shown follow each fill, in the list's order and under the query typed before.
    void followsTheFills()
    {
        Fixture f;
        f.proxy.setFilterText(QStringLiteral("כהן"));
        f.ts.insert(QStringLiteral("stations"), {{"7", "גיל כהן", "רכש"}, {"8", "אורי", "כהן ובניו"}});
        f.fill();
        QCOMPARE(f.shown(), (QStringList{"גיל כהן", "אורי", "אבי כהן", "דנה כהן"}));
        f.proxy.sort(1, Qt::AscendingOrder);
        QCOMPARE(f.shown(), (QStringList{"אבי כהן", "אורי", "גיל כהן", "דנה כהן"}));
        f.ts.execOther(
            QStringLiteral("UPDATE stations SET data_name = 'דנה לוי' WHERE data_number = '0455'"));
        f.fill();
        QCOMPARE(f.shown(), (QStringList{"אבי כהן", "אורי", "גיל כהן"}));
        f.ts.execOther(QStringLiteral("DELETE FROM stations"));
        f.fill();
        QCOMPARE(f.proxy.rowCount(), 0);
        QCOMPARE(f.proxy.totalCount(), 0);
        f.ts.insert(QStringLiteral("stations"), rows);
        f.fill();
        QCOMPARE(f.shown(), (QStringList{"אבי כהן", "דנה כהן"}));
        // Every row again, still in the user's sort.
        f.proxy.setFilterText(QString());
        QCOMPARE(f.shown(),
                 (QStringList{"אבי כהן", "דנה כהן", "יוסף לוי", "שָׁלוֹם מִזְרָחִי", "avi", "Zoe Smith"}));
        // The whole order keeps the rows the search leaves out.
        f.proxy.setFilterText(QStringLiteral("רפת"));
        QCOMPARE(f.proxy.order().size(), std::size_t(rows.size()));
        QCOMPARE(f.shown(), (QStringList{"אבי כהן", "דנה כהן"}));
    }

    // A sort under the search moves the rows shown as a layout change: a persistent index (a
    // view's chosen row) goes with its record.
    void sortKeepsPersistentRows()
    {
        Fixture f;
        f.proxy.setFilterText(QStringLiteral("כהן"));
        QPersistentModelIndex chosen = f.proxy.index(0, 1);
        QCOMPARE(chosen.data().toString(), QStringLiteral("אבי כהן"));
        QSignalSpy changed(&f.proxy, &ListFilterProxy::shownRowsChanged);
        f.proxy.sort(1, Qt::DescendingOrder);
        QCOMPARE(f.shown(), (QStringList{"דנה כהן", "אבי כהן"}));
        QCOMPARE(chosen.row(), 1);
        QCOMPARE(chosen.data().toString(), QStringLiteral("אבי כהן"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f.proxy.sortColumn(), 1);
        QCOMPARE(f.proxy.sortOrder(), Qt::DescendingOrder);
    }

    // The headings are the model's, also while no row is shown.
    void headingsComeFromTheModel()
    {
        Fixture f;
        f.proxy.setFilterText(QStringLiteral("זזז"));
        f.model.setHeading(1, QStringLiteral("שם מלא"));
        QCOMPARE(f.proxy.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("שם מלא"));
    }
};

QTEST_MAIN(TestListFilterProxy)
#include "test_list_filter_proxy.moc"
