// Redial and the further general operations: reset, speed dialling, paging, do-not-disturb,
// follow-me, reminder ring and hot line.
#include "core/guide/Screens.h"

using namespace guide;
using enum Variant;
using enum LineKind;

namespace
{

// "חיוג חוזר"
constexpr ScreenRow redialRows[] = {
    {Both, Plain, u"בכדי לחייג למספר האחרון שחוייג"},
    {Both, Blank},
    {System, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' ()"},
    {System, Step, u"לחץ על כפתור 'ח.חוזר' [REDAIL]"},
    {Ordinary, Step, u"חייג ##"},
};

// "איפוס שלוחה"
constexpr ScreenRow resetExtensionRows[] = {
    {Both, Heading, u"בכדי להחזיר את שלוחתך למצב ברירת המחדל"},
    {System, Blank},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {System, Step, u"חייג 79"},
    {Ordinary, Step, u"חייג 79 + #"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
};

// "ח.מקוצר - אישי"
constexpr ScreenRow personalSpeedDialRows[] = {
    {Both, Plain, u"בברירת המחדל לכל שלוחה ישנם 10 תאים לאיחסון מספרים (תא 0 עד 9)"},
    {Both, Blank},
    {Both, Heading, u"לאיחסון מספר:"},
    {System, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Step, u"חייג *2"},
    {Both, Step, u"הקש מספר תא (0-9)"},
    {Both, Step, u"הקש מספר לחיוג (אם חיצוני אז כולל הסיפרה 9)"},
    {Both, Step, u"הקש #"},
    {Both, Blank},
    {Both, Heading, u"לביצוע חיוג מהסיפריה:"},
    {System, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {System, Step, u"לחץ על #"},
    {Ordinary, Step, u"חייג # + מספר תא בו נמצא המספר לחיוג"},
    {System, Step, u"חייג את מספר התא בו נמצא המספר לחיוג"},
};

// "ח.מקוצר - מערכתי"
constexpr ScreenRow systemSpeedDialRows[] = {
    {Both, Plain, u"לשם חיוג מהספריה הכללית של המערכת יש לחייג מספר תא בן 2 ספרות"},
    {Both, Blank},
    {Both, Heading, u"לחיוג:"},
    {System, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {System, Step, u"לחץ על כפתור 'חיוג אוטומטי' [AUTO DAIL/STORE]"},
    {Ordinary, Step, u"חייג * + מספר התא בו נמצא המספר הרצוי"},
    {System, Step, u"חייג את מספר התא בו נמצא המספר הרצוי (00 - 99)"},
};

// "כריזה"
constexpr ScreenRow pagingRows[] = {
    {Both, Plain, u"בעת ביצוע כריזה ההכרזה נשמעת ברמקול של מכשיר חכם בלבד."},
    {Both, Blank},
    {Both, Heading, u"ביצוע כריזה:"},
    {System, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Step, u"חייג 33"},
    {Ordinary, Blank},
    {Both, Step, u"בחר סוג כריזה:"},
    {Both, Plain, u"חייג 0 עבור כל השלוחות", 3},
    {Both, Plain, u"חייג מספר איזור כריזה (1-8) עבור כריזה למספר שלוחות", 3},
    {Both, Plain, u"חייג * כריזה כללית (כל השלוחות + כריזה חיצונית)", 3},
    {Both, Step, u"הכרז את הודעתך"},
    {System, Blank},
    {System, Heading, u"מענה לכריזה:"},
    {System, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]", 0, Bullet::NoSpace},
    {System, Step, u"חייג 43", 0, Bullet::NoSpace},
    {System, Blank},
    {System, Heading, u"העברת שיחה על ידי כריזה:"},
    {System, Step, u"בזמן שיחה לחץ על כפתור 'העברה' [TRANSFER]"},
    {System, Step, u"חייג 33* + סוג כריזה"},
    {System, Step, u"הכרז את הודעתך והמתן לתשובה"},
    {System, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {System, Blank},
    {System, Heading, u"לחסימת/אפשור אפשרות של הכרזה לשלוחתך:"},
    {System, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {System, Step, u"חייג 734"},
    {System, Step, u"חייג 1 - לחסימה"},
    {System, Step, u"חייג 0 - לאפשור"},
    {System, Step, u"לחץ על #"},
    {System, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {System, Blank},
};

// "נא לא להפריע"
constexpr ScreenRow doNotDisturbRows[] = {
    {Both, Plain, u"ניתן לחסום זמנית את השלוחה מלקבל שיחות ואיתותים."},
    {Both, Blank},
    {Both, Heading, u"תפעול:"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {System, Step, u"לחץ על כפתור 'העברה/נא לא להפריע' [FWD/DND]"},
    {Ordinary, Step, u"חייג 71"},
    {System, Step, u"חייג 4 + # להפעלה או חייג 0 לביטול"},
    {Ordinary, Step, u"חייג 4 להפעלה או 0 לביטול"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
};

// "עקוב אחרי"
constexpr ScreenRow followMeRows[] = {
    {Both, Plain, u"ניתן לבצע מהשלוחה עקוב אחרי לשיחות המגיעות לשלוחתך."},
    {Both, Blank},
    {Both, Heading, u"תפעול:"},
    {Both, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Step, u"חייג 71*"},
    {Both, Blank},
    {Both, Step, u"בחר סוג עקוב:", 0, Bullet::Spaced, Ink::Red},
    {Both, Plain, u"חייג 0 - לביטול", 2},
    {Both, Plain, u"חייג 1 - לכל השיחות המגיעות לשלוחה", 2},
    {Both, Plain, u"חייג 2 - למצב תפוס ו/או אין מענה", 2},
    {Both, Plain, u"חייג 3 - להעברה ליעד חיצוני", 2},
    {Both, Blank},
    {Both, Step, u"בחר מספר שלוחה או מספר מנוי חיצוני"},
    {Both, Step, u"חייג # והנח שפופרת."},
    {Both, Blank},
    {Both, Note, u"העברה ליעד חיצוני מותנה בהגדרות המרכזיה", 2},
};

// "צלצול תזכורת"
constexpr ScreenRow reminderRingRows[] = {
    {Both, Plain, u"ניתן להגדיר צלצול כזכורת כלשהי או כשעון מעורר"},
    {Both, Blank},
    {Both, Heading, u"להפעלת התכונה:"},
    {System, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Step, u"חייג 76"},
    {Both, Step, u"הכנס שתי ספרות לשעה (01-12)"},
    {Both, Step, u"הכנס שתי ספרות לדקה (00-59)"},
    {Both, Step, u"בחר 0 עבור בוקר או 1 עבור ערב", 0, Bullet::Double},
    {Ordinary, Blank},
    {Both, Step, u"בחר 0 עבור תזכורת חד פעמית או 1 עבור תזכורת יומית"},
    {Both, Step, u"לחץ על #"},
    {System, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Blank},
    {Both, Heading, u"לביטול התכונה"},
    {System, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Step, u"חייג 76"},
    {Both, Step, u"חייג 2 + #"},
    {System, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול'"},
};

// "קו חם"
constexpr ScreenRow hotLineRows[] = {
    {Both, Plain, u"תכונה זו מאפשרת חיוג אוטומטי ליעד נבחר על ידי הרמת השפופרת או פתיחת הרמקול."},
    {Both, Blank},
    {Both, Heading, u"איחסון המספר לחיוג:"},
    {Both, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Step, u"חייג 74"},
    {Both, Step, u"חייג 2 + מספר רצוי + #"},
    {Both, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Blank},
    {Both, Heading, u"תפעול:"},
    {Both, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול'"},
    {Both, Step, u"חייג 74"},
    {Both, Step, u"חייג 1 - להפעלה"},
    {System, Plain, u"או", 2},
    {Both, Step, u"חייג 0 - לביטול"},
    {Both, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול'"},
};

} // namespace

namespace guide::screens
{

// This screen is filed under catBasic while its neighbours use catGeneral. It has no heading, so
// all four printed rows per type keep the incoming colour. Each type prints the two shared rows
// plus its own pick-up step and its own redial step.
const ScreenDef redial{catBasic, u"חיוג חוזר", redialRows};
// The Blank after the heading is System-only, so the ordinary phone goes straight from the red
// heading to its first step. Each type then prints three steps: pick up, dial, hang up. Only the
// ordinary dial step adds "#".
const ScreenDef resetExtension{catGeneral, u"איפוס שלוחה", resetExtensionRows};
// Storing is the same for both types apart from the pick-up line. In the dialling section, System
// prints two steps ("#" and then the cell number), while Ordinary prints one combined step. Both
// headings print red and everything after them prints black.
const ScreenDef personalSpeedDial{catGeneral, u"חיוג מקוצר - אישי", personalSpeedDialRows};
// This has one red heading. After it, System prints three steps (pick up, the AUTO DAIL/STORE
// button, a two-digit cell 00-99) and Ordinary prints two (pick up, "*" plus the cell).
const ScreenDef systemSpeedDial{catGeneral, u"חיוג מקוצר - מערכתי", systemSpeedDialRows};
// Up to "הכרז את הודעתך" both types share rows, except for the pick-up line and an Ordinary-only
// blank. The three plain paging-type options are indented 3. Every row after that is System-only,
// so the ordinary phone's screen ends there. The two answer steps use Bullet::NoSpace and print as
// "•text".
const ScreenDef paging{catGeneral, u"כריזה", pagingRows};
// After the red heading each type prints four steps, with System naming its button and Ordinary
// dialling 71 instead.
const ScreenDef doNotDisturb{catGeneral, u"נא לא להפריע", doNotDisturbRows};
// Every row is Both. The step "בחר סוג עקוב:" carries Ink::Red, so it prints red and leaves the
// colour black. The four plain options after it, indented 2, print black. The closing note, indent
// 2, prints blue.
const ScreenDef followMe{catGeneral, u"עקוב אחרי", followMeRows};
// The morning/evening step uses Bullet::Double and prints as "•• " plus the text. An Ordinary-only
// blank follows it, so only the ordinary phone gets a gap before the next step.
const ScreenDef reminderRing{catGeneral, u"צלצול תזכורת", reminderRingRows};
// The "או" row (indent 2) is System-only. On the ordinary phone the activate and cancel steps
// therefore print back to back.
const ScreenDef hotLine{catGeneral, u"קו חם", hotLineRows};

} // namespace guide::screens
