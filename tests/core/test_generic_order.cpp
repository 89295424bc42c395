// The one order of every list's columns, without any window: numbers as numbers before any
// text, text in the Hebrew collation (Hebrew before Latin, final forms beside their letters,
// Latin without regard to case first), whatever the process locale is.

#include "core/common/GenericOrder.h"

#include <QLocale>
#include <QtTest>

class TestGenericOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void order_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("ascending");
        // Every row is chosen so that plain code-point order would give another answer.
        QTest::newRow("hebrew before latin") << QStringList{"Zoe Smith", "דנה כהן", "avi", "אבי"}
                                             << QStringList{"אבי", "דנה כהן", "avi", "Zoe Smith"};
        QTest::newRow("latin case does not split the alphabet")
            << QStringList{"banana", "Cherry", "apple", "Banana"}
            << QStringList{"apple", "banana", "Banana", "Cherry"};
        QTest::newRow("final letters beside their letters")
            << QStringList{"מים", "םא", "ךב", "כא"} << QStringList{"כא", "ךב", "םא", "מים"};
        QTest::newRow("numbers as numbers, before text")
            << QStringList{"100", "רפת", "9", "10", "0455"} << QStringList{"9", "10", "100", "0455", "רפת"};
        QTest::newRow("negative and decimal numbers")
            << QStringList{"2", "-3", "1.5"} << QStringList{"-3", "1.5", "2"};
        QTest::newRow("empty text after numbers, before words")
            << QStringList{"ב", "", "5"} << QStringList{"5", "", "ב"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void order()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, ascending);
        for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
            const QLocale before;
            QLocale::setDefault(locale);
            QStringList up, down;
            for (int i : genericorder::sortedOrder(texts, true))
                up << texts.at(i);
            for (int i : genericorder::sortedOrder(texts, false))
                down << texts.at(i);
            QLocale::setDefault(before);
            QCOMPARE(up, ascending);
            std::reverse(ascending.begin(), ascending.end());
            QCOMPARE(down, ascending);
            std::reverse(ascending.begin(), ascending.end());
        }
        // The pairwise comparison agrees with the bulk order.
        for (int i = 1; i < ascending.size(); ++i)
            QVERIFY(genericorder::compare(genericorder::keyOf(ascending.at(i - 1)), ascending.at(i - 1),
                                          genericorder::keyOf(ascending.at(i)), ascending.at(i)) < 0);
    }

    // Equal texts, and numbers of one value however written, share a place and keep their
    // order both ways.
    void equalTextsKeepTheirOrder()
    {
        const QStringList texts{"5", "דוד", "05", "דוד", "5"};
        const std::vector<int> rank = genericorder::ranks(texts);
        QCOMPARE(rank[0], rank[4]);
        QCOMPARE(rank[1], rank[3]);
        QCOMPARE(rank[0], rank[2]);
        QVERIFY(rank[0] < rank[1]);
        QCOMPARE(genericorder::sortedOrder(texts, true), (QList<int>{0, 2, 4, 1, 3}));
        QCOMPARE(genericorder::sortedOrder(texts, false), (QList<int>{1, 3, 0, 2, 4}));
    }

    // The places agree with the pairwise comparison for numbers of every size and sign and
    // for text, and reading the texts from their UTF-8 bytes gives the same places.
    void placesAgreeWithTheComparison()
    {
        const QStringList texts{"70000",
                                "-5",
                                "0",
                                "-0",
                                "65535",
                                "65536",
                                "4294967296",
                                "0.5",
                                "-0.25",
                                "999999999999999",
                                "1234567890123456",
                                " 12 ",
                                "12",
                                "-70000",
                                "דוד",
                                "",
                                "Avi",
                                "avi",
                                "12a",
                                "1.2.3",
                                "-",
                                "3",
                                "0003",
                                "-4294967296.5"};
        const std::vector<int> rank = genericorder::Ranker().ranks(texts);
        QCOMPARE(rank.size(), std::size_t(texts.size()));
        for (qsizetype a = 0; a < texts.size(); ++a) {
            for (qsizetype b = 0; b < texts.size(); ++b) {
                const int c = genericorder::compare(genericorder::keyOf(texts.at(a)), texts.at(a),
                                                    genericorder::keyOf(texts.at(b)), texts.at(b));
                const int byRank = rank[std::size_t(a)] - rank[std::size_t(b)];
                QVERIFY2((c < 0) == (byRank < 0) && (c > 0) == (byRank > 0),
                         qPrintable(texts.at(a) + QStringLiteral(" / ") + texts.at(b)));
            }
        }
        QList<QByteArray> utf8;
        for (const QString& t : texts)
            utf8.append(t.toUtf8());
        QCOMPARE(genericorder::Ranker().ranks(utf8.size(),
                                              [&utf8](qsizetype i) { return QByteArrayView(utf8.at(i)); }),
                 rank);
    }
};

QTEST_MAIN(TestGenericOrder)
#include "test_generic_order.moc"
