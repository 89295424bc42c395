// The three elementary screens print exactly their lines, in their colours, for both telephone
// types, and write their titles; driven through the real guide window's tree.
#include "GuideKit.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace guidekit;
using Lines = QList<InstructionPanel::Line>;
// Registering the list type lets it be a QTest data column, fetched with QFETCH.
Q_DECLARE_METATYPE(Lines)

namespace
{

// Red marks headings, blue the closing note and black everything else; the checks compare these
// exact RGB values.
const QColor R(255, 0, 0);
const QColor B(0, 0, 255);
const QColor K(0, 0, 0);
const QString bullet = QStringLiteral("• ");

// The system make-call screen has 14 lines: three red headings, each with black bullet steps, and
// empty black lines between the groups.
Lines makeCallSystem()
{
    return {
        {QStringLiteral("שיחה פנימית:"), R},
        {bullet + QStringLiteral("הרם שפופרת או לחץ 'רמקול' [SP-PHONE]"), K},
        {bullet + QStringLiteral("חייג מספר שלוחה מבוקשת."), K},
        {QStringLiteral("  או"), K},
        {bullet + QStringLiteral("לחץ על לחיץ השלוחה במכשיר הטלפון."), K},
        {QString(), K},
        {QStringLiteral("שיחה חיצונית:"), R},
        {bullet + QStringLiteral("הרם שפופרת חייג 9 + מספר רצוי."), K},
        {QStringLiteral("  או"), K},
        {bullet + QStringLiteral("לחץ על לחיץ קו החוץ וחייג מספר רצוי."), K},
        {QString(), K},
        {QStringLiteral("שיחה למרכזנית:"), R},
        {bullet + QStringLiteral("הרם שפופרת או לחץ רמקול [SP-PHONE]"), K},
        {bullet + QStringLiteral("חייג 0"), K},
    };
}

// The ordinary screen has the same three headings but no [SP-PHONE] tags and no line-key
// alternatives, leaving 10 lines.
Lines makeCallOrdinary()
{
    return {
        {QStringLiteral("שיחה פנימית:"), R},
        {bullet + QStringLiteral("הרם שפופרת או לחץ 'רמקול'"), K},
        {bullet + QStringLiteral("חייג מספר שלוחה מבוקשת."), K},
        {QString(), K},
        {QStringLiteral("שיחה חיצונית:"), R},
        {bullet + QStringLiteral("הרם שפופרת חייג 9 + מספר רצוי."), K},
        {QString(), K},
        {QStringLiteral("שיחה למרכזנית:"), R},
        {bullet + QStringLiteral("הרם שפופרת או לחץ רמקול"), K},
        {bullet + QStringLiteral("חייג 0"), K},
    };
}

// The two phone types differ only in the last bullet, which names [SP-PHONE] on the system phone.
Lines answerCall(bool system)
{
    return {
        {QStringLiteral("כאשר נשמע צלצול בשלוחה שלך"), K},
        {QString(), K},
        {bullet + QStringLiteral("הרם שפופרת"), K},
        {QStringLiteral("  או"), K},
        {bullet + (system ? QStringLiteral("לחץ על 'רמקול' [SP-PHONE].") : QStringLiteral("לחץ על 'רמקול'.")),
         K},
    };
}

// The system transfer screen ends on a blue note; plainLinesAfterANoteAreBlack uses that last line
// as its starting state.
Lines transferSystem()
{
    return {
        {QStringLiteral("ניתן להעביר שיחה לכל שלוחה אחרת במערכת או ליעד חיצוני."), K},
        {QString(), K},
        {QStringLiteral("תפעול:"), R},
        {QStringLiteral("העברה לשלוחה פנימית:"), K},
        {bullet + QStringLiteral("בזמן שיחה"), K},
        {bullet + QStringLiteral("לחץ על כפתור 'העברה' [TRANSFER] וחייג מספר שלוחה"), K},
        {QStringLiteral("  או"), K},
        {bullet + QStringLiteral("לחץ על לחיץ השלוחה המבוקשת במכשיר שלך."), K},
        {QString(), K},
        {QStringLiteral("בכדי להודיע על העברת השיחה:"), R},
        {bullet + QStringLiteral("המתן למענה מהשלוחה הודע לה על העברת השיחה והנח שפופרת"), K},
        {QString(), K},
        {QStringLiteral("העברה ללא הודעה:"), R},
        {bullet + QStringLiteral("לאחר העברה הנח השפופרת."), K},
        {QString(), K},
        {QStringLiteral("העברה ליעד חיצוני:"), R},
        {bullet + QStringLiteral("בזמן שיחה לחץ על כפתור 'העברה' [TRANSFER]"), K},
        {bullet + QStringLiteral("בחר קו או חייג 9"), K},
        {bullet + QStringLiteral("חייג למספר רצוי"), K},
        {bullet + QStringLiteral("המתן למענה"), K},
        {bullet + QStringLiteral("הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"), K},
        {QStringLiteral("  העברה ליעד חיצוני מותנה בהגדרות המרכזיה"), B},
    };
}

// Unlike the system screen, the fourth line is red here and several steps have no bullet; text and
// colour are both compared, so these differences are checked.
Lines transferOrdinary()
{
    return {
        {QStringLiteral("ניתן להעביר שיחה לכל שלוחה אחרת במערכת או ליעד חיצוני."), K},
        {QString(), K},
        {QStringLiteral("תפעול:"), R},
        {QStringLiteral("העברה לשלוחה פנימית:"), R},
        {bullet + QStringLiteral("בזמן השיחה לחץ על כפתור 'איתות / FLASH'"), K},
        {bullet + QStringLiteral("חייג את מספר השלוחה המבוקשת"), K},
        {QString(), K},
        {QStringLiteral("בכדי להודיע על העברת השיחה"), R},
        {QStringLiteral("המתן למענה מהשלוחה הודע לה על העברת השיחה והנח שפופרת"), K},
        {QString(), K},
        {QStringLiteral("העברה ללא הודעה:"), R},
        {QStringLiteral("לאחר העברה הנח השפופרת."), K},
        {QString(), K},
        {QStringLiteral("העברה ליעד חיצוני:"), R},
        {bullet + QStringLiteral("בזמן שיחה לחץ על כפתור 'איתות / FLASH'"), K},
        {bullet + QStringLiteral("חייג 9 + המספר הרצוי"), K},
        {bullet + QStringLiteral("הנח שפופרת / לחץ על כפתור 'רמקול'"), K},
        {QStringLiteral("  העברה ליעד חיצוני מותנה בהגדרות המרכזיה"), B},
    };
}

// Each line becomes "[#rrggbb] text", using QColor::name, so a failure message shows the colour
// beside every printed line.
QString describe(const Lines& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << QStringLiteral("[%1] %2").arg(l.colour.name(), l.text);
    return out.join(QLatin1Char('\n'));
}

} // namespace

// init and cleanup make a fresh GuideWindow for each test function and each data row, so a phone
// choice or shown screen never carries into the next case.
class TestBasicScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_window = new GuideWindow; }
    void cleanup() { delete m_window; }

    // Three subjects times two phone types; each row pairs the node text with the full list of
    // lines expected.
    void printsItsLines_data()
    {
        QTest::addColumn<bool>("system");
        QTest::addColumn<QString>("node");
        QTest::addColumn<Lines>("expected");
        const QString make = QStringLiteral("ביצוע שיחה");
        const QString answer = QStringLiteral("מענה לשיחה");
        const QString transfer = QStringLiteral("העברת שיחה");
        QTest::newRow("make call, system") << true << make << makeCallSystem();
        QTest::newRow("make call, ordinary") << false << make << makeCallOrdinary();
        QTest::newRow("answer call, system") << true << answer << answerCall(true);
        QTest::newRow("answer call, ordinary") << false << answer << answerCall(false);
        QTest::newRow("transfer, system") << true << transfer << transferSystem();
        QTest::newRow("transfer, ordinary") << false << transfer << transferOrdinary();
    }

    void printsItsLines()
    {
        QFETCH(bool, system);
        QFETCH(QString, node);
        // The phone type is chosen before the subject is shown, so the screen is built for that
        // type.
        QFETCH(Lines, expected);
        (system ? systemButton(m_window) : ordinaryButton(m_window))->click();
        m_window->showSubject(node);
        const Lines& got = instructions(m_window)->lines();
        // The whole list is compared at once, and on a mismatch both lists are printed in full
        // instead of naming only the first unequal item.
        if (got != expected)
            QFAIL(qPrintable(
                QStringLiteral("printed:\n%1\nexpected:\n%2").arg(describe(got), describe(expected))));
        // The prefix ends with a space and the middle part starts with one, so the title has two
        // spaces there.
        const QString phone = system ? QStringLiteral("טלפון חכם 773X - ") : QStringLiteral("שלוחה רגילה - ");
        QCOMPARE(titleLabel(m_window)->text(), phone + QStringLiteral(" פעולות בסיסיות - ") + node);
        // After printing, the panel's colour is back to black, and the instructions panel is the
        // one in front.
        QCOMPARE(instructions(m_window)->textColour(), K);
        QCOMPARE(m_window->frontPanel(), instructions(m_window));
    }

    // The panel's colour outlives a screen: a screen that starts with plain lines shows them
    // black even right after a screen that ended on a blue note.
    void plainLinesAfterANoteAreBlack()
    {
        // No phone button is pressed, so this uses the type the window starts with.
        m_window->showSubject(QStringLiteral("העברת שיחה"));
        QCOMPARE(instructions(m_window)->lines().last().colour, B);
        m_window->showSubject(QStringLiteral("מענה לשיחה"));
        for (const auto& l : instructions(m_window)->lines())
            QCOMPARE(l.colour, K);
    }

    void runningTwiceLeavesOneCopy()
    {
        m_window->showSubject(QStringLiteral("ביצוע שיחה"));
        m_window->showSubject(QStringLiteral("ביצוע שיחה"));
        // 14 is the length of the system make-call screen, so the second showing replaced the
        // lines instead of adding to them.
        QCOMPARE(instructions(m_window)->lines().size(), 14);
    }

private:
    // The window is owned here: created in init, deleted in cleanup.
    GuideWindow* m_window = nullptr;
};

QTEST_MAIN(TestBasicScreens)
#include "test_basic_screens.moc"
