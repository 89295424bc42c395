// The message dialog: one button or two, the answer of each showing, keys and the frame.

#include "core/common/StoreMessages.h"
#include "widgets/MessageDialog.h"
#include "widgets/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace
{
enum class Act { OkButton, CancelButton, Enter, TabThenEnter, Escape, CloseFrame };

struct Shown {
    bool okVisible = false;
    bool cancelVisible = false;
    int okLeft = -1;
    QSize size;
    QSize labelSize;
    int labelHeightNeeded = 0;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

enum Kind { Message = 1, Question = 2 };

// The dialog's widget with the keyboard focus, where a key press goes.
QWidget* focused(QDialog& dlg)
{
    return dlg.focusWidget() ? dlg.focusWidget() : &dlg;
}

// Shows txt as a message or a question and answers it with act through the real controls.
MessageDialog::Answer showAndAnswer(const QString& txt, Kind kind, Act act, Shown* shown = nullptr)
{
    MessageDialog::setShownHook([act, shown](MessageDialog& dlg) {
        auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        auto* cancel = dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        auto* label = dlg.findChild<QLabel*>(QStringLiteral("lblMSG"));
        QVERIFY(ok && cancel && label);
        // As in use: the dialog is the active window, its focus where it starts.
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        if (shown) {
            shown->okVisible = ok->isVisible();
            shown->cancelVisible = cancel->isVisible();
            shown->okLeft = ok->x();
            shown->size = dlg.size();
            shown->labelSize = label->size();
            shown->labelHeightNeeded = label->heightForWidth(label->width());
            shown->text = label->text();
            shown->format = label->textFormat();
        }
        switch (act) {
        case Act::OkButton:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Act::CancelButton:
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        case Act::Enter:
            QTest::keyClick(focused(dlg), Qt::Key_Return);
            break;
        case Act::TabThenEnter:
            QTest::keyClick(focused(dlg), Qt::Key_Tab);
            QTest::keyClick(focused(dlg), Qt::Key_Return);
            break;
        case Act::Escape:
            QTest::keyClick(&dlg, Qt::Key_Escape);
            break;
        case Act::CloseFrame:
            dlg.close();
            break;
        }
    });
    MessageDialog::Answer answer = MessageDialog::Answer::Ok;
    if (kind == Message)
        MessageDialog::tell(txt);
    else
        answer = MessageDialog::ask(txt);
    MessageDialog::setShownHook({});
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
    void storedTextIsShownAsPlainText();
    void longMessageIsShownWholeInATallerDialog();
};

void TestMessageDialog::answers_data()
{
    using A = MessageDialog::Answer;
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("act");
    QTest::addColumn<A>("expected");
    QTest::newRow("message, OK button") << int(Message) << int(Act::OkButton) << A::Ok;
    QTest::newRow("message, Enter") << int(Message) << int(Act::Enter) << A::Ok;
    QTest::newRow("message, window frame") << int(Message) << int(Act::CloseFrame) << A::Ok;
    QTest::newRow("question, OK button") << int(Question) << int(Act::OkButton) << A::Ok;
    QTest::newRow("question, Enter") << int(Question) << int(Act::Enter) << A::Ok;
    QTest::newRow("message, Tab then Enter") << int(Message) << int(Act::TabThenEnter) << A::Ok;
    QTest::newRow("question, Tab to cancel then Enter")
        << int(Question) << int(Act::TabThenEnter) << A::Cancel;
    QTest::newRow("question, cancel button") << int(Question) << int(Act::CancelButton) << A::Cancel;
    QTest::newRow("question, Escape") << int(Question) << int(Act::Escape) << A::Cancel;
    QTest::newRow("question, window frame") << int(Question) << int(Act::CloseFrame) << A::Cancel;
}

void TestMessageDialog::answers()
{
    QFETCH(int, kind);
    QFETCH(int, act);
    QFETCH(MessageDialog::Answer, expected);
    Shown shown;
    QCOMPARE(showAndAnswer(QStringLiteral("נתון זה ימחק. האם להמשיך?"), Kind(kind), Act(act), &shown),
             expected);
    QCOMPARE(shown.text, QStringLiteral("נתון זה ימחק. האם להמשיך?"));
}

void TestMessageDialog::messageShowsOneButtonNearTheMiddle()
{
    Shown shown;
    showAndAnswer(QStringLiteral("אין ערכים בטבלה"), Message, Act::OkButton, &shown);
    QVERIFY(shown.okVisible);
    QVERIFY(!shown.cancelVisible);
    // The OK button sits at 1635 twips in the dialog (its panel starts at 120).
    QCOMPARE(shown.okLeft, twips::toPx(1635 - 120));
}

void TestMessageDialog::questionShowsBothButtonsInTheirDesignedPlaces()
{
    Shown shown;
    showAndAnswer(QStringLiteral("נתון זה ימחק. האם להמשיך?"), Question, Act::CancelButton, &shown);
    QVERIFY(shown.okVisible);
    QVERIFY(shown.cancelVisible);
    QCOMPARE(shown.okLeft, twips::toPx(2775 - 120));
    QCOMPARE(shown.size, twips::size(5085, 2115));
}

void TestMessageDialog::storedTextIsShownAsPlainText()
{
    // A delete question names the record as stored; markup in it is text, not formatting.
    const QString question = QStringLiteral("נתון זה ימחק. האם להמשיך?\n12 <b>Avi</b> <img src=x>");
    Shown shown;
    showAndAnswer(question, Question, Act::CancelButton, &shown);
    QCOMPARE(shown.text, question);
    QCOMPARE(shown.format, Qt::PlainText);
}

void TestMessageDialog::everyShowingStartsFromTheDesign()
{
    // An OK in one showing does not carry over: the next one, closed by its frame, answers
    // cancel, and a question after a message shows both buttons again.
    QCOMPARE(showAndAnswer(QStringLiteral("א"), Question, Act::OkButton), MessageDialog::Answer::Ok);
    showAndAnswer(QStringLiteral("ב"), Message, Act::OkButton);
    Shown shown;
    QCOMPARE(showAndAnswer(QStringLiteral("ג"), Question, Act::CloseFrame, &shown),
             MessageDialog::Answer::Cancel);
    QVERIFY(shown.cancelVisible);
    QCOMPARE(shown.okLeft, twips::toPx(2775 - 120));
}

void TestMessageDialog::longMessageIsShownWholeInATallerDialog()
{
    // A short message keeps the designed size.
    Shown shown;
    showAndAnswer(QStringLiteral("אין ערכים בטבלה"), Message, Act::OkButton, &shown);
    QCOMPARE(shown.size, twips::size(5085, 2115));
    QCOMPARE(shown.labelSize, twips::size(4215, 735));
    // A long one (a refused write with the store's own text under it) needs more lines than the
    // frame has: the dialog grows in height and every line is in the label.
    const QString longText = storemessages::writeFailed(
        StoreError(StoreError::Kind::Other, QStringLiteral("disk I/O error while the journal was written")));
    showAndAnswer(longText, Question, Act::CancelButton, &shown);
    QCOMPARE(shown.text, longText);
    QVERIFY(shown.labelHeightNeeded > twips::size(4215, 735).height());
    QVERIFY2(shown.labelSize.height() >= shown.labelHeightNeeded, "the message is cut");
    QCOMPARE(shown.size.width(), twips::size(5085, 2115).width());
    QCOMPARE(shown.size.height() - twips::size(5085, 2115).height(),
             shown.labelSize.height() - twips::size(4215, 735).height());
    // The buttons moved down with the text and are still inside the dialog.
    QVERIFY(shown.okVisible && shown.cancelVisible);
}

QTEST_MAIN(TestMessageDialog)
#include "test_message_dialog.moc"
