// The message dialog: one button or two, the answer of each showing, keys and the frame.

#include "shell/common/Twips.h"
#include "shell/common/frm42MSG.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace
{
enum class Act { OkButton, CancelButton, Enter, Escape, CloseFrame };

struct Shown {
    bool okVisible = false;
    bool cancelVisible = false;
    int okLeft = -1;
    QSize size;
    QSize labelSize;
    int labelHeightNeeded = 0;
    QString text;
};

// Shows Mmsg(txt, btype) and answers it with act through the real controls.
int showAndAnswer(const QString& txt, int btype, Act act, Shown* shown = nullptr)
{
    frm42MSG::setShownHook([act, shown](frm42MSG& dlg) {
        if (shown) {
            shown->okVisible = dlg.cmdOK->isVisible();
            shown->cancelVisible = dlg.cmdCancel->isVisible();
            shown->okLeft = dlg.cmdOK->x();
            shown->size = dlg.size();
            shown->labelSize = dlg.lblMSG->size();
            shown->labelHeightNeeded = dlg.lblMSG->heightForWidth(dlg.lblMSG->width());
            shown->text = dlg.lblMSG->text();
        }
        switch (act) {
        case Act::OkButton:
            QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
            break;
        case Act::CancelButton:
            QTest::mouseClick(dlg.cmdCancel, Qt::LeftButton);
            break;
        case Act::Enter:
            QTest::keyClick(&dlg, Qt::Key_Return);
            break;
        case Act::Escape:
            QTest::keyClick(&dlg, Qt::Key_Escape);
            break;
        case Act::CloseFrame:
            dlg.close();
            break;
        }
    });
    const int answer = frm42MSG::Mmsg(txt, btype);
    frm42MSG::setShownHook({});
    return answer;
}
} // namespace

class TestMessageDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void messageShowsOneButtonNearTheMiddle();
    void questionShowsBothButtonsInTheirDesignedPlaces();
    void everyShowingStartsFromTheDesign();
    void longMessageWrapsWithoutGrowingTheDialog();
};

void TestMessageDialog::answers_data()
{
    QTest::addColumn<int>("btype");
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("expected");
    QTest::newRow("message, OK button") << 1 << int(Act::OkButton) << 1;
    QTest::newRow("message, Enter") << 1 << int(Act::Enter) << 1;
    QTest::newRow("message, window frame") << 1 << int(Act::CloseFrame) << 2;
    QTest::newRow("question, OK button") << 2 << int(Act::OkButton) << 1;
    QTest::newRow("question, Enter") << 2 << int(Act::Enter) << 1;
    QTest::newRow("question, cancel button") << 2 << int(Act::CancelButton) << 2;
    QTest::newRow("question, Escape") << 2 << int(Act::Escape) << 2;
    QTest::newRow("question, window frame") << 2 << int(Act::CloseFrame) << 2;
    QTest::newRow("other kind, OK button") << 7 << int(Act::OkButton) << 1;
}

void TestMessageDialog::answers()
{
    QFETCH(int, btype);
    QFETCH(int, act);
    QFETCH(int, expected);
    Shown shown;
    QCOMPARE(showAndAnswer(QStringLiteral("נתון זה ימחק. האם להמשיך?"), btype, Act(act), &shown), expected);
    QCOMPARE(shown.text, QStringLiteral("נתון זה ימחק. האם להמשיך?"));
}

void TestMessageDialog::messageShowsOneButtonNearTheMiddle()
{
    Shown shown;
    showAndAnswer(QStringLiteral("אין ערכים בטבלה"), 1, Act::OkButton, &shown);
    QVERIFY(shown.okVisible);
    QVERIFY(!shown.cancelVisible);
    // The OK button sits at 1635 twips in the dialog (its panel starts at 120).
    QCOMPARE(shown.okLeft, twips::toPx(1635 - 120));
}

void TestMessageDialog::questionShowsBothButtonsInTheirDesignedPlaces()
{
    Shown shown;
    showAndAnswer(QStringLiteral("נתון זה ימחק. האם להמשיך?"), 2, Act::CancelButton, &shown);
    QVERIFY(shown.okVisible);
    QVERIFY(shown.cancelVisible);
    QCOMPARE(shown.okLeft, twips::toPx(2775 - 120));
    QCOMPARE(shown.size, twips::size(5085, 2115));
}

void TestMessageDialog::everyShowingStartsFromTheDesign()
{
    // An OK in one showing does not carry over: the next one, closed by its frame, answers 2,
    // and a question after a message shows both buttons again.
    QCOMPARE(showAndAnswer(QStringLiteral("א"), 1, Act::OkButton), 1);
    Shown shown;
    QCOMPARE(showAndAnswer(QStringLiteral("ב"), 2, Act::CloseFrame, &shown), 2);
    QVERIFY(shown.cancelVisible);
    QCOMPARE(shown.okLeft, twips::toPx(2775 - 120));
}

void TestMessageDialog::longMessageWrapsWithoutGrowingTheDialog()
{
    const QString longText = QStringLiteral("הרשימה השתנתה בינתיים על ידי תוכנה אחרת ולכן הנתון לא נשמר, ") +
                             QStringLiteral("הרשימה תוצג מחדש ויש לבחור את השורה שוב");
    Shown shown;
    showAndAnswer(longText, 1, Act::OkButton, &shown);
    QCOMPARE(shown.size, twips::size(5085, 2115));
    QCOMPARE(shown.labelSize, twips::size(4215, 735));
    // More than one line of text is needed at the label's width: it wraps inside the frame.
    QVERIFY(shown.labelHeightNeeded > QFontMetrics(QFont(QStringLiteral("Arial"), 12)).height() * 3 / 2);
}

QTEST_MAIN(TestMessageDialog)
#include "test_message_dialog.moc"
