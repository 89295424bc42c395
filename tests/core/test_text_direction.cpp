// How a value is laid out: the direction it reads in, and the telephone numbers and feature
// codes inside a Hebrew text that are isolated so that a right-to-left line does not turn
// their "+", brackets and stars round. The isolates are written here as "[" and "]".

#include "core/common/TextDirection.h"

#include <QtTest>

class TestTextDirection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shownIsolatesNumbersInsideHebrew_data();
    void shownIsolatesNumbersInsideHebrew();
};

void TestTextDirection::shownIsolatesNumbersInsideHebrew_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("international number") << "דנה +972-52-1112222"
                                          << "דנה [+972-52-1112222]";
    QTest::newRow("spaced international number") << "נייד +972 52 111 2222 בערב"
                                                 << "נייד [+972 52 111 2222] בערב";
    QTest::newRow("area code in brackets") << "משרד (03) 555-0031, שלוחה 4"
                                           << "משרד [(03) 555-0031], שלוחה 4";
    QTest::newRow("feature code with a star") << "חיוג מקוצר *4580 לקבלה"
                                              << "חיוג מקוצר [*4580] לקבלה";
    QTest::newRow("code ending in a hash") << "קוד 4580# ואז"
                                           << "קוד [4580#] ואז";
    // The first letter decides the direction: this line reads right to left.
    QTest::newRow("a Hebrew line starting with a number") << "+972-3-1 או *12"
                                                          << "[+972-3-1] או [*12]";
    QTest::newRow("two numbers after Hebrew") << "בית +972-3-1112222 או *12"
                                              << "בית [+972-3-1112222] או [*12]";
    // What keeps its order without help is left as it is.
    QTest::newRow("plain digits") << "שלוחה 101"
                                  << "שלוחה 101";
    QTest::newRow("digits and hyphens") << "נייד 054-1234567"
                                        << "נייד 054-1234567";
    QTest::newRow("a sum") << "מחיר 5+3"
                           << "מחיר 5+3";
    QTest::newRow("a left-to-right value") << "+972-52-1112222"
                                           << "+972-52-1112222";
    QTest::newRow("Latin text with a number") << "Dana +972-52-1112222"
                                              << "Dana +972-52-1112222";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextDirection::shownIsolatesNumbersInsideHebrew()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QString got = textdirection::shown(value);
    got.replace(QChar(0x2066), QLatin1Char('[')).replace(QChar(0x2069), QLatin1Char(']'));
    QCOMPARE(got, shown);
}

QTEST_APPLESS_MAIN(TestTextDirection)
#include "test_text_direction.moc"
