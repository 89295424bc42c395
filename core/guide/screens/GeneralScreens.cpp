// General operations: absence message, account code, speaker break-in, camp-on, hold,
// intrusion, call park, pickup, call waiting, conference and the no-interruptions extension.
#include "core/guide/Screens.h"

using namespace guide;
using enum Variant;
using enum LineKind;

namespace
{

// "הודעת העדרות"
constexpr ScreenRow absenceMessageRows[] = {
    {Both, Plain, u"כאשר ברצונך להציג הודעה למתקשרים אילך."},
    {Both, Blank},
    {Both, Heading, u"תפעול התכונה:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Both, Step, u"חייג 75"},
    {Both, Blank},
    {Both, Step, u"בחר הודעה רצויה:", 0, Bullet::Spaced, Ink::Red},
    {Both, Plain, u"חייג 1 - אחזור בקרוב", 3},
    {Both, Plain, u"חייג 2 - הלכתי הביתה", 3},
    {Both, Plain, u"חייג 3 - נמצא בשלוחה מס - וחייג מספר שלוחה", 3},
    {Both, Plain, u"חייג 4 - אחזור בשעה - וחייג שעה (לפי שעון 12 שעות)", 3},
    {Both, Plain, u"חייג 5 - אחזור בתאריך - וחייג תאריך (חודש+יום)", 3},
    {Both, Plain, u"חייג 6 - נמצא בישיבה", 3},
    {Both, Blank},
    {Both, Plain, u"חייג 0 - לביטול התכונה.", 3},
    {Both, Blank},
    {Both, Step, u"חייג # לאישור"},
};

// "קוד חיוב"
constexpr ScreenRow accountCodeRows[] = {
    {Both, Plain, u"ניתן לחייג שיחות חוץ עם קוד מזהה."},
    {Both, Blank},
    {Both, Heading, u"תפעול"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {System, Step, u"חייג 9 או בחר קו חוץ"},
    {System, Step, u"לחץ על כפתור [FWD\\DND]"},
    {System, Step, u"הקלד מספר קוד (4 ספרות)"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Ordinary, Step, u"חייג 9 לקבלת קו"},
    {Ordinary, Step, u"חייג 49"},
    {Ordinary, Step, u"חייג קוד חיוב (את הקוד מתכנתים במערכת)"},
    {Both, Step, u"חייג למספר רצוי"},
};

// "פריצה לרמקול"
constexpr ScreenRow speakerBreakInRows[] = {
    {Both, Plain, u"ניתן לפרוץ לרמקול של מכשיר חכם בלבד."},
    {Both, Blank},
    {Both, Heading, u"תפעול:"},
    {Both, Step, u"חייג לשלוחה רצוייה. (חכמה בלבד)"},
    {Both, Step, u"הקש *."},
    {Both, Step, u"דבר."},
};

// "חניה על קו או שלוחה"
constexpr ScreenRow busyCampOnRows[] = {
    {Both, Plain, u"כאשר הינך מחייג אל שלוחה שכרגע בשיחה"},
    {Both, Plain, u"או"},
    {Both, Plain, u"מנסה לקבל קו חוץ וכולם תפוסים"},
    {Both, Plain, u"ניתן לבצע חניה כך שברגע שמבוקשך התפנה תוכל לבצע את הפעולה המבוקשת."},
    {Both, Blank},
    {Both, Heading, u"תפעול:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Step, u"חייג לשלוחה או חייג 9 לקו חוץ."},
    {Both, Plain, u"כאשר נשמע צליל תפוס", 2},
    {Both, Step, u"חייג 6"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]."},
    {Ordinary, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול'."},
    {Both, Blank},
    {Both, Heading, u"לביטול החנייה:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {Ordinary, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול'"},
};

// "החזק שיחה"
constexpr ScreenRow holdCallRows[] = {
    {System, Heading, u"בכדי להניח שיחה בהחזק (המתנה):"},
    {System, Step, u"בזמן השיחה , לחץ על 'החזק' [HOLD]"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Heading, u"בכדי להניח שיחה [בהחזק]:"},
    {Ordinary, Step, u"בזמן השיחה , לחץ על 'איתות / FLASH'"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
    {Both, Blank},
    {System, Heading, u"בכדי לחזור לשיחה שנמצאת בהחזק:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {System, Step, u"לחץ על כפתור הקו בו נמצאת השיחה [CO]"},
    {System, Plain, u"או", 2},
    {System, Step, u"לחץ על כפתור 'אינטרקום' [INTERCOM]"},
    {Ordinary, Heading, u"בכדי לחזור לשיחה [בהחזק]:"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
};

// "חדירה לשיחה"
constexpr ScreenRow callIntrusionRows[] = {
    {System, Plain, u"בעזרת תכונה זו ניתן להצתרף לשיחה של שלוחה אחרת במערכת"},
    {System, Plain, u"(רק שלוחה עם הגדרות מתאימות)"},
    {System, Blank},
    {System, Heading, u"תפעול:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {System, Step, u"לחץ על לחיץ קו החוץ [CO] בו מתנהלת השיחה"},
};

// "חנית שיחה"
constexpr ScreenRow callParkRows[] = {
    {Both, Plain, u"ניתן להחנות שיחה באיזור חניה פנוי ולגשת אליה מכל שלוחה במערכת."},
    {Both, Blank},
    {Both, Heading, u"תפעול:"},
    {System, Step, u"בזמן שיחה לחץ על 'החזק' [HOLD]"},
    {Ordinary, Step, u"בזמן שיחה לחץ על 'איתות / FLASH'"},
    {Both, Step, u"חייג 22"},
    {System, Step, u"חייג מספר איזור חניה (0 - 9)"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [sp-phone]"},
    {Ordinary, Step, u"חייג מספר איזור חניה"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
    {Both, Blank},
    {Both, Plain, u"במידה ולאחר חיוג מספר איזור החניה נשמע צליל שגיאה"},
    {Both, Plain, u"חייג איזור חניה אחר."},
    {Both, Blank},
    {Both, Heading, u"גישה לשיחה בחניה:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Both, Step, u"חייג 52"},
    {System, Step, u"חייג את מספר איזור החניה (ספרה אחת)"},
    {Ordinary, Step, u"חייג את מספר איזור החניה (0-9)"},
};

// "חטיפת שיחה"
constexpr ScreenRow callPickupRows[] = {
    {Both, Plain, u"כאשר שלוחה כלשהי מצלצלת ניתן לענות לשיחה משלוחה אחרת."},
    {Both, Blank},
    {Both, Heading, u"תפעול:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [sp-phone]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Both, Step, u"חייג 4 + מספר השלוחה שמצלצלת"},
    {System, Plain, u"או", 2},
    {System, Step, u"חייג 40 (חטיפה כללית)"},
    {Ordinary, Plain, u"או"},
    {Ordinary, Step, u"חייג 40 + מספר קבוצת השלוחה"},
    {Both, Blank},
    {Both, Heading, u"למניעת חטיפת שיחה מהשלוחה שלך:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [sp-phone]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Both, Step, u"חייג 72 + 1"},
    {Both, Blank},
    {System, Heading, u"לאפשור חטיפת שיחה מהשלוחה שלך"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [sp-phone]"},
    {Ordinary, Heading, u"לאפשור חטיפת שיחה מהשלוחה שלך:"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Both, Step, u"חייג 72 + 0"},
};

// "שיחה ממתינה"
constexpr ScreenRow callWaitingRows[] = {
    {System, Plain, u"כאשר שלוחה במצב תפוס ורוצים לאותת לה"},
    {Ordinary, Heading, u"כאשר שלוחה במצב תפוס ורוצים לאותת לה"},
    {Both, Blank},
    {System, Heading, u"תפעול:"},
    {System, Step, u"לאחר חיוג לשלוחה כאשר נשמע צליל תפוס חייג 2"},
    {Ordinary, Plain, u"הרם שפופרת / לחץ 'רמקול'"},
    {Ordinary, Step, u"כאשר נשמע צליל תפוס חייג 2"},
    {Both, Blank},
    {System, Plain, u"צליל ממתינה ישמע בשלוחה התפוסה.", 1},
    {Ordinary, Plain, u"צליל ממתינה ישמע בשלוחה התפוסה."},
    {Both, Blank},
    {Both, Heading, u"מענה לשיחה ממתינה:"},
    {Both, Step, u"סיים את השיחה הנוכחית והנח שפופרת."},
    {System, Plain, u"או", 2},
    {System, Step, u"לחץ על 'החזק' [HOLD] וענה לשיחה ממתינה."},
    {Ordinary, Plain, u"או"},
    {Ordinary, Step, u"לחץ על 'איתות / FLASH' וענה לשיחה ממתינה."},
    {Ordinary, Blank},
    {Ordinary, Heading, u"בכדי לחזור לשיחה המקורית:"},
    {Ordinary, Step, u"נתק את השיחה והנח שפופרת או לחץ על 'איתות / FLASH'"},
    {Ordinary, Step, u"חייג 50*"},
    {Both, Blank},
    {Both, Heading, u"הפעלת / ביטול התכונה בשלוחה שלך:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {System, Step, u"חייג 732"},
    {System, Step, u"בחר סוג שיחה ממתינה:"},
    {System, Plain, u"חייג 1 בכדי לקבל צליל איתות לשיחה ממתינה.", 3},
    {System, Plain, u"חייג 0 בכדי לבטל את התכונה ולא לקבל שיחות ממתינות.", 3},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Ordinary, Step, u"חייג 731"},
    {Ordinary, Step, u"חייג 1 + # בכדי לקבל צליל איתות לשיחה ממתינה."},
    {Ordinary, Step, u"חייג 0 + # בכדי לבטל את התכונה ולא לקבל שיחות ממתינות."},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
};

// "שיחת ועידה"
constexpr ScreenRow conferenceRows[] = {
    {System, Plain, u"ניתן להקים שיחת ועידה עד חמישה משתתפים"},
    {Ordinary, Plain, u"ניתן להקים שיחת ועידה עד שלושה משתתפים"},
    {Both, Blank},
    {Both, Heading, u"תפעול:"},
    {System, Step, u"בזמן שיחה לחץ על כפתור 'ועידה' [CONF]"},
    {Ordinary, Step, u"בזמן שיחה לחץ על כפתור 'איתות / FLASH'"},
    {Both, Step, u"חייג לשלוחה או יעד חיצוני"},
    {System, Step, u"המתן למענה"},
    {System, Step, u"לחץ שוב על כפתור 'ועידה' [CONF]"},
    {Ordinary, Step, u"המתן למענה", 0, Bullet::NoSpace},
    {Ordinary, Step, u"לחץ שוב על כפתור 'איתות / FLASH' וחייג 3"},
    {Both, Blank},
    {System, Plain, u"לסיום שיחת הועידה:"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Heading, u"לסיום שיחת הועידה:"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
    {Both, Blank},
    {System, Plain, u"ליציאה משיחת ועידה ללא ניתוק המשתתפים:"},
    {System, Step, u"לחץ על כפתור 'ועידה' [CONF]"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {System, Blank},
    {System, Note, u"ועידה רבת ממשתתפים מותנת בהגדרות המרכזיה", 2},
    {Ordinary, Heading, u"ליציאה משיחת ועידה ללא ניתוק המשתתפים:"},
    {Ordinary, Step, u"לחץ על כפתור 'איתות / FLASH'"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
};

// "שלוחה ללא הפרעה"
constexpr ScreenRow noInterruptionsRows[] = {
    {Both, Plain, u"ניתן לחסום שלוחה מלקבל איתותים כלשהם (שיחה ממתינה, פריצה)"},
    {Both, Plain, u"בדרך כלל שימושי עבור שלוחות פקס, מודם, מזכירה וכד'"},
    {Both, Blank},
    {Both, Heading, u"הפעלת התכונה:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Both, Step, u"חייג 730 + 1 + #"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
    {Both, Blank},
    {Both, Heading, u"לביטול התכונה:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Both, Step, u"חייג 730 + 0 + #"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
};

} // namespace

namespace guide::screens
{

// The opening plain line takes the incoming colour and the heading is red. The step "בחר הודעה
// רצויה:" has Ink::Red, so it prints red and resets the colour to black. The six numbered options
// and the cancel line are plain with indent 3 and print black. Every row is Both except the
// pick-up pair.
const ScreenDef absenceMessage{catGeneral, u"הודעת העדרות", absenceMessageRows};
// After the red heading, System prints its own four steps and then Ordinary's four would follow.
// Each telephone sees only one block of four before the shared final dial step, so each type gets
// five steps.
const ScreenDef accountCode{catGeneral, u"קוד חיוב", accountCodeRows};
// Every row is Both, so both types print the same three steps under one red heading.
const ScreenDef speakerBreakIn{catGeneral, u"פריצה לרמקול", speakerBreakInRows};
// The opening "או" is Both with no indent, unlike the indented "או" rows elsewhere. The busy-tone
// line is plain with indent 2, between two steps. In the cancel section, System prints its heading
// and one step, while Ordinary prints its heading and two steps.
const ScreenDef busyCampOn{catGeneral, u"חניה על קו / שלוחה בתפוס", busyCampOnRows};
// Each type opens with its own heading, so the first printed line is red on either telephone and
// no row keeps the incoming colour. In the return section, System prints two alternatives joined
// by an indented "או", while Ordinary prints one step.
const ScreenDef holdCall{catGeneral, u"החזק שיחה", holdCallRows};
// Every row is System-only. For the ordinary phone renderScreen returns no lines, and its end
// colour equals the start colour it was given. The title still gets the phone prefix and
// catGeneral.
const ScreenDef callIntrusion{catGeneral, u"חדירה לשיחה", callIntrusionRows};
// The printed title "חנית שיחה באזור חניה" is longer than the tree node text that selects this
// screen. The two plain lines after the first section print black because a heading came before
// them.
const ScreenDef callPark{catGeneral, u"חנית שיחה באזור חניה", callParkRows};
// The first alternative uses an indented "או" on System and an unindented "או" on Ordinary. The
// last section's heading differs by type only in its trailing colon. Its shared step "חייג 72 + 0"
// prints after either heading.
const ScreenDef callPickup{catGeneral, u"חטיפת שיחה", callPickupRows};
// The opening sentence is a plain row on System, taking the incoming colour, but a heading on
// Ordinary, printing red. The System busy-tone line is indented 1. In the final section, System
// prints a choice step followed by two plain options indented 3. Ordinary prints five steps with
// the options folded in.
const ScreenDef callWaiting{catGeneral, u"שיחה ממתינה", callWaitingRows};
// System's "לסיום שיחת הועידה:" is a plain row, so it prints black because the earlier heading
// reset the colour. The ordinary phone's matching line is a heading and prints red. The System
// note prints blue with indent 2. Ordinary's "המתן למענה" step uses Bullet::NoSpace.
const ScreenDef conference{catGeneral, u"שיחת ועידה", conferenceRows};
// There are two mirrored sections, each a red heading followed by pick-up, a shared dial step and
// hang-up. The two lead-in plain lines before the first heading take the incoming colour.
const ScreenDef noInterruptions{catGeneral, u"שלוחה ללא הפרעות", noInterruptionsRows};

} // namespace guide::screens
