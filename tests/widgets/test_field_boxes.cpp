// The text boxes' helpers: a length limit that never cuts through a character, typing limits
// that keep a longer stored text whole, and selecting the whole text on focus.

#include "widgets/FieldBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace
{
// A face cut after its first UTF-16 unit leaves a high surrogate with no low one, and that returns
// true.
bool hasLoneHalf(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && !(i + 1 < text.size() && text.at(i + 1).isLowSurrogate()))
            return true;
        if (c.isLowSurrogate() && !(i > 0 && text.at(i - 1).isHighSurrogate()))
            return true;
    }
    return false;
}

// U+1F600 lies outside the BMP, so each face takes two UTF-16 units and faces(n).size() is 2n.
QString faces(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QString::fromUcs4(U"\U0001F600");
    return s;
}
} // namespace

class TestFieldBoxes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pasteIsCutAtTheLimitBetweenCharacters_data();
    void pasteIsCutAtTheLimitBetweenCharacters();
    void typingLimitKeepsALongerStoredTextWhole();
};

void TestFieldBoxes::pasteIsCutAtTheLimitBetweenCharacters_data()
{
    QTest::addColumn<bool>("typingLimit"); // the box limited by a TypingLimit, else by limitLength()
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    // Every case runs twice, once with each way of limiting the box.
    for (const bool typingLimit : {false, true}) {
        const char* kind = typingLimit ? "typing limit" : "length limit";
        // "a" plus 20 faces is 41 units. 1 + 14*2 = 29 fits the limit of 30, and a fifteenth face
        // would reach 31, so 14 faces stay and one unit of room goes unused.
        QTest::addRow("%s, faces after one letter", kind)
            << typingLimit << QString() << "a" + faces(20) << 30 << "a" + faces(14);
        // 15 faces are exactly 30 units, so nothing is cut.
        QTest::addRow("%s, faces fit exactly", kind)
            << typingLimit << QString() << faces(15) << 30 << faces(15);
        // "abc" uses 3 of the 8 units. Two faces bring it to 7, and a third would make 9.
        QTest::addRow("%s, after text already there", kind)
            << typingLimit << QStringLiteral("abc") << faces(5) << 8 << "abc" + faces(2);
        QTest::addRow("%s, plain letters", kind)
            << typingLimit << QString() << QStringLiteral("abcdefghij") << 4 << QStringLiteral("abcd");
    }
}

void TestFieldBoxes::pasteIsCutAtTheLimitBetweenCharacters()
{
    QFETCH(bool, typingLimit);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QLineEdit box;
    if (typingLimit)
        box.setValidator(new TypingLimit(limit, &box));
    else
        limitLength(&box, limit);
    box.setText(before);
    box.show();
    box.setFocus();
    // The cursor goes to the end so that the paste appends after the text set before.
    box.end(false);
    QGuiApplication::clipboard()->setText(pasted);
    // Pastes through the clipboard and Ctrl+V, the way a user would, so that the box's own paste
    // path meets the limit.
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(!hasLoneHalf(box.text()), "half a character was kept");
    QCOMPARE(box.text(), expected);
    // The cursor must end right after the kept text, not at the length that was pasted.
    QCOMPARE(box.cursorPosition(), int(expected.size()));
}

void TestFieldBoxes::typingLimitKeepsALongerStoredTextWhole()
{
    QLineEdit box;
    auto* limit = new TypingLimit(5, &box);
    box.setValidator(limit);
    // Lets the stored 8-character text in even though typing is limited to 5.
    limit->allowLength(8);
    box.setText(QStringLiteral("12345678"));
    QCOMPARE(box.text(), QStringLiteral("12345678"));
    box.show();
    box.setFocus();
    box.end(false);
    // Typing cannot make it longer; shortening is allowed, and then the limit binds again.
    QTest::keyClick(&box, Qt::Key_9);
    QCOMPARE(box.text(), QStringLiteral("12345678"));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("1234"));
    QTest::keyClicks(&box, QStringLiteral("567"));
    // Back at 4 characters the limit of 5 applies again, so only "5" of "567" is kept.
    QCOMPARE(box.text(), QStringLiteral("12345"));
}

QTEST_MAIN(TestFieldBoxes)
#include "test_field_boxes.moc"
