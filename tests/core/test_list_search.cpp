// Searching a list without any window: which rows a typed query finds, over text fields and
// number fields, and that the one long folded text never lets a hit run across fields or rows.

#include "core/common/ListSearch.h"
#include "core/common/SearchText.h"

#include <QtTest>

using namespace listsearch;

namespace
{
// A small directory: number, name, department.
const QList<QList<QString>> directoryRows{
    {"0455", "דנה כהן", "רפת"},          {"201", "Zoe Smith", "הנהלה"},
    {"054-1234567", "יוסף לוי", "מחסן"}, {"+972-52-7654321", "שָׁלוֹם מִזְרָחִי", "רפת וחלב"},
    {"17", "מיכאל אבן", "Sales"},        {"18", "\uFB2Aמואל מזרחי", "Café"},
};

RowIndex directoryIndex()
{
    RowIndex index({FieldKind::Number, FieldKind::Text, FieldKind::Text});
    for (const QList<QString>& row : directoryRows)
        index.append(row);
    return index;
}

// The rows found, as a list of row numbers.
QList<int> found(const RowIndex& index, const QString& typed)
{
    const std::vector<char> marks = index.matchingRows(Query(typed));
    QList<int> rows;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            rows << int(i);
    return rows;
}
} // namespace

class TestListSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void queries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("surname") << QStringLiteral("כהן") << QList<int>{0};
        QTest::newRow("middle of a name") << QStringLiteral("נה כ") << QList<int>{0};
        QTest::newRow("number fragment") << QStringLiteral("455") << QList<int>{0};
        QTest::newRow("digits without the separators") << QStringLiteral("0541234") << QList<int>{2};
        QTest::newRow("digits with other separators") << QStringLiteral("054 123") << QList<int>{2};
        QTest::newRow("international prefix") << QStringLiteral("+972") << QList<int>{3};
        QTest::newRow("department") << QStringLiteral("רפת") << QList<int>{0, 3};
        QTest::newRow("latin in another case") << QStringLiteral("zoe") << QList<int>{1};
        QTest::newRow("latin department in capitals") << QStringLiteral("SALES") << QList<int>{4};
        QTest::newRow("final letter typed mid-word") << QStringLiteral("דנה כהנ") << QList<int>{0};
        QTest::newRow("ordinary letter typed for the final one") << QStringLiteral("אבנ") << QList<int>{4};
        QTest::newRow("final letter typed where the text has the ordinary one")
            << QStringLiteral("מיךאל") << QList<int>{4};
        QTest::newRow("typed without points, stored with them") << QStringLiteral("שלום") << QList<int>{3};
        QTest::newRow("typed with points, stored without") << QStringLiteral("לֵוִי") << QList<int>{2};
        QTest::newRow("stored as a letter with its point in one character")
            << QStringLiteral("שמואל") << QList<int>{5};
        QTest::newRow("direction marks typed") << QStringLiteral("\u200Fכהן\u200E") << QList<int>{0};
        QTest::newRow("spaces around the query") << QStringLiteral("  לוי ") << QList<int>{2};
        QTest::newRow("accented letter typed") << QStringLiteral("CAFÉ") << QList<int>{5};
        QTest::newRow("no hit") << QStringLiteral("זזז") << QList<int>{};
        QTest::newRow("digits inside a written number") << QStringLiteral("7654") << QList<int>{3};
        QTest::newRow("empty") << QString() << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("only spaces") << QStringLiteral("   ") << QList<int>{0, 1, 2, 3, 4, 5};
        // A hit never joins the end of one field to the start of the next.
        QTest::newRow("not across fields") << QStringLiteral("כהןרפת") << QList<int>{};
        QTest::newRow("not across rows") << QStringLiteral("רפת201") << QList<int>{};
        QTest::newRow("digits not across fields") << QStringLiteral("045520") << QList<int>{};
    }
    void queries()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, rows);
        const RowIndex index = directoryIndex();
        QCOMPARE(found(index, typed), rows);
        // Row by row the answer is the same.
        for (int r = 0; r < index.rowCount(); ++r)
            QCOMPARE(index.matches(r, Query(typed)), rows.contains(r));
    }

    // Digits match only in number fields: an address with the same digits is not a number.
    void digitsOnlyInNumberFields()
    {
        RowIndex index({FieldKind::Text, FieldKind::Number, FieldKind::Text});
        index.append({"אבי", "03-5551234", "הרצל 5, 55"});
        index.append({"בני", "", "רחוב 555-12"});
        QCOMPARE(found(index, QStringLiteral("0355512")), QList<int>{0});
        // "555" is in both as written; "55512" only in the first one's number and the
        // second one's address as text with a dash.
        QCOMPARE(found(index, QStringLiteral("555")), (QList<int>{0, 1}));
        QCOMPARE(found(index, QStringLiteral("55512")), QList<int>{0});
        QCOMPARE(found(index, QStringLiteral("555-12")), (QList<int>{0, 1}));
    }

    void queryIsFoldedOnce_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("telephone") << QStringLiteral("+972-52 (1)") << QStringLiteral("+972-52 (1)")
                                   << QStringLiteral("972521");
        QTest::newRow("word") << QStringLiteral(" Zoë ") << QStringLiteral("zoe\u0308") << QString();
        QTest::newRow("digits and a letter") << QStringLiteral("12a") << QStringLiteral("12a") << QString();
        QTest::newRow("arabic-indic digits")
            << QStringLiteral("٠٥٤") << QStringLiteral("٠٥٤") << QStringLiteral("054");
        QTest::newRow("separators only") << QStringLiteral("--") << QStringLiteral("--") << QString();
    }
    void queryIsFoldedOnce()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, digits);
        const Query q(typed);
        QCOMPARE(q.text(), text);
        QCOMPARE(q.digits(), digits);
    }

    // Clearing starts a new list; rows appended afterwards are found by their new numbers.
    void clearStartsAgain()
    {
        RowIndex index = directoryIndex();
        index.clear();
        QCOMPARE(index.rowCount(), 0);
        QCOMPARE(found(index, QStringLiteral("כהן")), QList<int>{});
        index.append({"1", "כהן", ""});
        QCOMPARE(found(index, QStringLiteral("כהן")), QList<int>{0});
        QVERIFY(!index.matches(1, Query(QStringLiteral("כהן"))));
    }
};

QTEST_MAIN(TestListSearch)
#include "test_list_search.moc"
