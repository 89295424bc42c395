// Manager options: system speed-dial numbers and names, night service, the call router and
// the system's time and date.
#include "core/guide/Screens.h"

using namespace guide;
using enum Variant;
using enum LineKind;

namespace
{

// "הזנת מספרים לח.מקוצר מערכתי"
constexpr ScreenRow speedDialNumbersRows[] = {
    {Both, Heading, u"בכדי להזין מספרים בספרית החיוג המקוצר המערכתי"},
    {Both, Step, u"לחץ על כפתור [PROGRAM]"},
    {Both, Step, u"חייג * + #"},
    {Both, Step, u"סיסמת מערכת (ברירת מחדל = 7395)"},
    {Both, Step, u"חייג 001"},
    {Both, Step, u"לחץ על כפתור [SP-PHONE]"},
    {Both, Step, u"חייג מספר תא בספריה (2 ספרות)"},
    {Both, Step, u"הזן מספר טלפון לחיוג"},
    {Both, Step, u"לחץ על כפתור [STORE]"},
    {Both, Blank},
    {Both, Blank},
    {Both, Heading, u"להזנת מספר נוסף בתא הבא אחריו", 1},
    {Both, Step, u"לחץ על כפתור [SP-PHONE]"},
    {Both, Blank},
    {Both, Heading, u"להזנת מספר נוסף ובחירת מספר התא", 1},
    {Both, Step, u"לחץ על כפתור [INTERCOM]"},
    {Both, Blank},
    {Both, Heading, u"ליציאה ממצב תכנות", 1},
    {Both, Step, u"הרם והנח את השפופרת"},
};

// "הזנת שמות למספרים בח.מקוצר"
constexpr ScreenRow speedDialNamesRows[] = {
    {Both, Heading, u"בכדי להזין שמות למספרים בספרית החיוג המקוצר המערכתי"},
    {Both, Step, u"לחץ על כפתור [PROGRAM]"},
    {Both, Step, u"חייג * + #"},
    {Both, Step, u"סיסמת מערכת (ברירת מחדל = 7395)"},
    {Both, Step, u"חייג 011"},
    {Both, Step, u"לחץ על כפתור [SP-PHONE]"},
    {Both, Step, u"חייג מספר תא בספריה (2 ספרות)"},
    {Both, Step, u"הזן שם (לפי טבלת האותיות)"},
    {Both, Step, u"לחץ על כפתור [STORE]"},
    {Both, Blank},
    {Both, Blank},
    {Both, Heading, u"להזנת שם נוסף בתא הבא אחריו", 1},
    {Both, Step, u"לחץ על כפתור [SP-PHONE]"},
    {Both, Blank},
    {Both, Heading, u"להזנת שם נוסף ובחירת מספר התא", 1},
    {Both, Step, u"לחץ על כפתור [INTERCOM]"},
    {Both, Blank},
    {Both, Heading, u"ליציאה ממצב תכנות", 1},
    {Both, Step, u"הרם והנח את השפופרת"},
};

// "מעבר לשרות לילה"
constexpr ScreenRow nightServiceRows[] = {
    {Both, Step, u"הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Both, Step, u"חייג 78"},
    {Both, Step, u"בחר סוג שרות:"},
    {Both, Plain, u"#1 - עבור שרות יום", 4},
    {Both, Plain, u"#2 - עבור שרות לילה", 4},
    {Both, Plain, u"#3 - עבור שרות הפסקה1", 4},
    {Both, Blank},
    {Both, Step, u"הנח שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]"},
    {Both, Blank},
    {Both, Heading, u"בכדי לבדוק באיזה מצב שרות המערכת נמצאת:", 1},
    {Both, Step, u"לחץ על #"},
};

// "נתב שיחות"
constexpr ScreenRow callRouterRows[] = {
    {Both, Blank},
    {Both, Heading, u"הקלטת הודעות בכרטיס DIZA"},
    {Both, Plain, u"חייג 361* והקש מספר הודעה"},
    {Both, Plain, u"הקלט הודעה לאחר הצפצוף ובסיום הקש [STORE]"},
    {Both, Blank},
    {Both, Heading, u"השמעת הודעות מוקלטות"},
    {Both, Plain, u"חייג 362* ואת מספר ההודעה"},
    {Both, Blank},
    {Both, Heading, u"מחיקת הקלטה"},
    {Both, Plain, u"חייג 360* ואת מספר ההודעה"},
};

// "עדכון שעה ותאריך"
constexpr ScreenRow setTimeDateRows[] = {
    {Both, Heading, u"בכדי לשנות את שעת / תאריך המערכת"},
    {Both, Blank},
    {Both, Step, u"לחץ על כפתור 'תכנות' [PROGRAM]"},
    {Both, Step, u"חייג 0"},
    {Both, Step, u"הכנס שנה (00-99)"},
    {Both, Step, u"הכנס חודש (01-12)"},
    {Both, Step, u"הכנס יום (01-31)"},
    {Both, Step, u"הכנס יום בשבוע (0-6 כאשר 0=יום ראשון)"},
    {Both, Step, u"הכנס שעה (01-12)"},
    {Both, Step, u"הכנס דקה (00-59)"},
    {Both, Step, u"בחר 0 עבור בוקר או 1 עבור ערב"},
    {Both, Step, u"לחץ על כפתור 'שמור' [AUTO DAIL\\STORE]"},
    {Both, Step, u"ליציאה - לחץ על כפתור 'תכנות' [PROGRAM]"},
};

} // namespace

namespace guide::screens
{

// Positional initialization fills category, title and rows in declaration order, the order the
// designated form below confirms. offersLetterTable and any later members keep their defaults, so
// this screen offers no letter table.
const ScreenDef speedDialNumbers{catManager, u"מספרים לחיוג מקוצר מערכתי", speedDialNumbersRows};
// Designated initializers are needed because a member after rows is set. They must follow
// declaration order. This is the only screen in the file with offersLetterTable true, matching its
// step that asks for the name to be entered from the letters table. Apart from the code dialled,
// its steps mirror the numbers screen.
const ScreenDef speedDialNames{.category = catManager,
                               .title = u"שמות לחיוגים מקוצרים",
                               .rows = speedDialNamesRows,
                               .offersLetterTable = true};
// All five screens here share catManager. The night-service rows give the three service choices as
// indented Plain lines under a single Step, not as steps of their own.
const ScreenDef nightService{catManager, u"מעבר לשרות לילה", nightServiceRows};
// These rows hold no Step lines, only Blank, Heading and Plain, with each of the three headings
// followed by one Plain line giving the code to dial.
const ScreenDef callRouter{catManager, u"טיפול בנתב שיחות", callRouterRows};
// The time-and-date steps take the hour on a 12-hour scale (01-12) followed by a separate 0/1
// morning or evening choice, and the weekday as 0-6 starting from Sunday.
const ScreenDef setTimeDate{catManager, u"עדכון שעה ותאריך", setTimeDateRows};

} // namespace guide::screens
