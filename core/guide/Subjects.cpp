/*
 * Maps the text of a chosen tree node to what the guide shows for it, using one static table. Each
 * row names either a reference panel, with a category for its title, or an instruction screen
 * defined elsewhere. findSubject scans the table in order and returns a pointer into it. The
 * pointer stays valid for the life of the program. referenceTitle builds a panel's title from the
 * phone title, the row's category and the node text.
 */
#include "core/guide/Subjects.h"

#include "core/guide/Screens.h"

namespace guide
{

namespace
{

// Screen rows leave the category empty because their title comes from the ScreenDef. Their node
// text is used only for lookup and may differ from the screen's own title. For example, "ח.מקוצר -
// אישי" leads to a screen titled "חיוג מקוצר - אישי". Each node text should appear once, since
// findSubject returns the first match.
const Subject table[] = {
    // reference panels
    {u"דגמי מכשירים", ReferencePanel::Models, catPhone},
    {u"תאור המכשיר", ReferencePanel::DeviceDescription, catPhone},
    {u"תאור הכפתורים", ReferencePanel::Buttons, catPhone},
    {u"תכנות לחיצים", ReferencePanel::FeatureCodes, catPersonal},
    // instruction screens
    {u"ביצוע שיחה", ReferencePanel::None, {}, &screens::makeCall},
    {u"מענה לשיחה", ReferencePanel::None, {}, &screens::answerCall},
    {u"העברת שיחה", ReferencePanel::None, {}, &screens::transferCall},
    {u"חיוג חוזר", ReferencePanel::None, {}, &screens::redial},
    {u"איפוס שלוחה", ReferencePanel::None, {}, &screens::resetExtension},
    {u"הודעת העדרות", ReferencePanel::None, {}, &screens::absenceMessage},
    {u"החזק שיחה", ReferencePanel::None, {}, &screens::holdCall},
    {u"ח.מקוצר - אישי", ReferencePanel::None, {}, &screens::personalSpeedDial},
    {u"ח.מקוצר - מערכתי", ReferencePanel::None, {}, &screens::systemSpeedDial},
    {u"חדירה לשיחה", ReferencePanel::None, {}, &screens::callIntrusion},
    {u"חטיפת שיחה", ReferencePanel::None, {}, &screens::callPickup},
    {u"חניה על קו או שלוחה", ReferencePanel::None, {}, &screens::busyCampOn},
    {u"חנית שיחה", ReferencePanel::None, {}, &screens::callPark},
    {u"כריזה", ReferencePanel::None, {}, &screens::paging},
    {u"נא לא להפריע", ReferencePanel::None, {}, &screens::doNotDisturb},
    {u"עקוב אחרי", ReferencePanel::None, {}, &screens::followMe},
    {u"פריצה לרמקול", ReferencePanel::None, {}, &screens::speakerBreakIn},
    {u"צלצול תזכורת", ReferencePanel::None, {}, &screens::reminderRing},
    {u"קו חם", ReferencePanel::None, {}, &screens::hotLine},
    {u"קוד חיוב", ReferencePanel::None, {}, &screens::accountCode},
    {u"שיחת ועידה", ReferencePanel::None, {}, &screens::conference},
    {u"שיחה ממתינה", ReferencePanel::None, {}, &screens::callWaiting},
    {u"שלוחה ללא הפרעה", ReferencePanel::None, {}, &screens::noInterruptions},
    {u"דלת", ReferencePanel::None, {}, &screens::doorPhone},
    {u"הקלטת הודעה", ReferencePanel::None, {}, &screens::recordMessages},
    {u"הגדרת סיסמה", ReferencePanel::None, {}, &screens::setPassword},
    {u"משיכת הודעות", ReferencePanel::None, {}, &screens::retrieveMessages},
    {u"נתב שיחות", ReferencePanel::None, {}, &screens::callRouter},
    {u"מעבר לשרות לילה", ReferencePanel::None, {}, &screens::nightService},
    {u"עדכון שעה ותאריך", ReferencePanel::None, {}, &screens::setTimeDate},
    {u"הזנת מספרים לח.מקוצר מערכתי", ReferencePanel::None, {}, &screens::speedDialNumbers},
    {u"הזנת שמות למספרים בח.מקוצר", ReferencePanel::None, {}, &screens::speedDialNames},
};

} // namespace

// The span views the static array directly, so it stays valid for the whole run.
std::span<const Subject> subjectTable()
{
    return table;
}

// This is a linear scan with exact QStringView/QString equality, with no trimming or case folding.
// Category nodes and any text with a stray space get nullptr.
const Subject* findSubject(const QString& text)
{
    for (const Subject& row : table)
        if (row.nodeText == text)
            return &row;
    return nullptr;
}

// Example: for the Models row on the System telephone, this is phoneTitle(System) + catPhone +
// "דגמי מכשירים". A screen row has an empty category, so it would give only the prefix and node
// text. Screens use screenTitle instead.
QString referenceTitle(const Subject& subject, Telephone telephone)
{
    return phoneTitle(telephone) + subject.category.toString() + subject.nodeText.toString();
}

} // namespace guide
