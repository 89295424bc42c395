/*
 * Maps the text of a chosen guide node to what the guide shows. A fixed table pairs each known
 * text either with a getter for a reference panel on the guide window and its title category, or
 * with the procedure that draws an instruction screen. Show_Subject looks the text up, then either
 * sets the title and raises the panel, or raises the text panel and runs the procedure.
 */
#include "guide/Dispatcher.h"

#include "guide/InstructionPanel.h"
#include "guide/frm02KVR.h"
#include "guide/screens/ScreenTable.h"
#include "guide/screens/Screens.h"
#include "widgets/Globals.h"

#include <QLabel>

namespace dispatch
{

namespace
{

// The table is static and exists before any window, so each reference row holds a function that
// picks its panel from the window passed at call time.
QWidget* telPanel(frm02KVR& w)
{
    return w.picTel;
}
QWidget* demoPanel(frm02KVR& w)
{
    return w.picDemo1;
}
QWidget* buttonsPanel(frm02KVR& w)
{
    return w.picButt7636;
}
QWidget* codesPanel(frm02KVR& w)
{
    return w.picProgB;
}

using namespace screens;

// Reference rows have a panel and a category and no procedure; instruction rows are the reverse.
// Show_Subject tests the panel alone to choose between them.
const SubjectRow table[] = {
    // reference panels
    {u"דגמי מכשירים", telPanel, catPhone, nullptr},
    {u"תאור המכשיר", demoPanel, catPhone, nullptr},
    {u"תאור הכפתורים", buttonsPanel, catPhone, nullptr},
    {u"תכנות לחיצים", codesPanel, catPersonal, nullptr},
    // instruction screens
    {u"ביצוע שיחה", nullptr, {}, Show_MakeCall},
    {u"מענה לשיחה", nullptr, {}, Show_AnswerCall},
    {u"העברת שיחה", nullptr, {}, Show_TransferCall},
    {u"חיוג חוזר", nullptr, {}, Show_Redial},
    {u"איפוס שלוחה", nullptr, {}, Show_ResetExtension},
    {u"הודעת העדרות", nullptr, {}, Show_AbsenceMessage},
    {u"החזק שיחה", nullptr, {}, Show_HoldCall},
    {u"ח.מקוצר - אישי", nullptr, {}, Show_PersonalSpeedDial},
    {u"ח.מקוצר - מערכתי", nullptr, {}, Show_SystemSpeedDial},
    {u"חדירה לשיחה", nullptr, {}, Show_CallIntrusion},
    {u"חטיפת שיחה", nullptr, {}, Show_CallPickup},
    {u"חניה על קו או שלוחה", nullptr, {}, Show_BusyCampOn},
    {u"חנית שיחה", nullptr, {}, Show_CallPark},
    {u"כריזה", nullptr, {}, Show_Paging},
    {u"נא לא להפריע", nullptr, {}, Show_DoNotDisturb},
    {u"עקוב אחרי", nullptr, {}, Show_FollowMe},
    {u"פריצה לרמקול", nullptr, {}, Show_SpeakerBreakIn},
    {u"צלצול תזכורת", nullptr, {}, Show_ReminderRing},
    {u"קו חם", nullptr, {}, Show_HotLine},
    {u"קוד חיוב", nullptr, {}, Show_AccountCode},
    {u"שיחת ועידה", nullptr, {}, Show_Conference},
    {u"שיחה ממתינה", nullptr, {}, Show_CallWaiting},
    {u"שלוחה ללא הפרעה", nullptr, {}, Show_NoInterruptions},
    {u"דלת", nullptr, {}, Show_DoorPhone},
    {u"הקלטת הודעה", nullptr, {}, Show_RecordMessages},
    {u"הגדרת סיסמה", nullptr, {}, Show_SetPassword},
    {u"משיכת הודעות", nullptr, {}, Show_RetrieveMessages},
    {u"נתב שיחות", nullptr, {}, Show_CallRouter},
    {u"מעבר לשרות לילה", nullptr, {}, Show_NightService},
    {u"עדכון שעה ותאריך", nullptr, {}, Show_SetTimeDate},
    {u"הזנת מספרים לח.מקוצר מערכתי", nullptr, {}, Show_SpeedDialNumbers},
    {u"הזנת שמות למספרים בח.מקוצר", nullptr, {}, Show_SpeedDialNames},
};

} // namespace

std::span<const SubjectRow> subjectTable()
{
    return table;
}

// A linear scan with exact comparison: the first matching row wins, and null means an unknown
// text.
const SubjectRow* findSubject(const QString& text)
{
    for (const SubjectRow& row : table)
        if (row.nodeText == text)
            return &row;
    return nullptr;
}

} // namespace dispatch

void Show_Subject(const QString& text)
{
    const dispatch::SubjectRow* row = dispatch::findSubject(text);
    frm02KVR* w = frm02KVR::instance();
    // An unknown text, such as a category node, or a missing guide window leaves the screen as it
    // is.
    if (!row || !w)
        return;
    if (row->panel) {
        // The title is the three texts joined without separators.
        w->lblKot->setText(gPhoneTitle + row->category.toString() + row->nodeText.toString());
        w->bringToFront(row->panel(*w));
    } else {
        // The text panel is raised before the procedure runs, and the title is not changed on this
        // path.
        w->bringToFront(w->picText);
        row->procedure();
    }
}
