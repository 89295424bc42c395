// Add-on equipment: the door unit and the voice mail screens.
#include "core/guide/Screens.h"

using namespace guide;
using enum Variant;
using enum LineKind;

namespace
{

// The voice mail system answers at this extension.
#define VOICE_MAIL_EXTENSION u"500"

// "דלת"
constexpr ScreenRow doorPhoneRows[] = {
    {Both, Heading, u"כאשר אתה בשיחה עם שלוחת הדלת"},
    {Both, Step, u"חייג 5 לפתיחת הדלת."},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
    {Both, Blank},
    {Both, Heading, u"כאשר אינך בשיחה עם שלוחת הדלת ורוצה לפתוח"},
    {Both, Step, u"חייג 55"},
    {System, Step, u"חייג את מספר הדלת הרצויה (1-2)"},
    {Ordinary, Step, u"חייג את מספר הדלת הרצויה"},
    {System, Step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הנח שפופרת / לחץ 'רמקול'"},
    {Both, Blank},
    {Both, Heading, u"אם ברצונך לחייג אל שלוחת הדלת"},
    {System, Step, u"הרם שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {Ordinary, Step, u"הרם שפופרת / לחץ 'רמקול'"},
    {Both, Step, u"חייג 31"},
    {System, Step, u"חייג את מספר הדלת (1-2)"},
    {Ordinary, Step, u"חייג את מספר הדלת"},
};

// "הקלטת הודעה"
// Its two steps stand three spaces after the bullet: the renderer's one and two in the text.
constexpr ScreenRow recordMessagesRows[] = {
    {Both, Blank},
    {Both, Heading, u"הקלטת הודעות - תפריט ראשי:"},
    {Both, Step, u"  לחץ על כפתור [PROGRAM] ובחר בסיפרה 9"},
    {Both, Plain, u"הקש 1 עבור הקלטת הודעה בחר מספר הודעה (1-8) -> הקלט -> ולחץ STORE", 6},
    {Both, Plain, u"הקש 2 להשמעה -> בחר מספר הודעה (1-8)", 6},
    {Both, Plain, u"הקש 3 למחיקה -> בחר מספר הודעה (1-8)", 6},
    {Both, Blank},
    {Both, Heading, u"הקלטת הודעות - תפריט שני:"},
    {Both, Step, u"  לחץ על כפתור [PROGRAM] ובחר בסיפרה 9"},
    {Both, Plain, u"הקש 3 להקלטה -> בחר מספר הקשה מתפריט ראשי -> * -> הקלט -> STORE", 6},
    {Both, Plain, u"הקש 4 להשמעה -> בחר מספר הקשה מתפריט ראשי -> *", 6},
};

// "הגדרת סיסמה"
constexpr ScreenRow setPasswordRows[] = {
    {Both, Plain, u"הגדרת סיסמת כניסה אל התיבה הקולית שלך"},
    {Both, Blank},
    {Both, Heading, u"תפעול התכונה:"},
    {Both, Step, u"חייג לשלוחת הדואר הקולי (" VOICE_MAIL_EXTENSION u")"},
    {Both, Step, u"הקש 3 (ניהול תיבת הדואר)"},
    {Both, Step, u"הקש 2 (שינוי סיסמה)"},
    {Both, Step, u"הקש סיסמה (4 ספרות) + #"},
    {Both, Note, u"המערכת תשמיע את הסיסמה שהוקלדה"},
    {Both, Blank},
    {Both, Plain, u"לשינוי הסיסמה הקש 1", 2},
    {Both, Plain, u"לאישור הסיסמה הקש 2", 3},
};

// "משיכת הודעות"
constexpr ScreenRow retrieveMessagesRows[] = {
    {Both, Plain, u"אם ישנן הודעות יושמע צליל מיוחד בעת הרמת השפופרת"},
    {Both, Blank},
    {Both, Step, u"חייג לשלוחת הדואר הקולי (" VOICE_MAIL_EXTENSION u")"},
    {Both, Step, u"הקש סיסמה אישית (אם הוגדרה)."},
    {Both, Step, u"הקש 3 (ניהול תיבת הדואר)"},
    {Both, Blank},
    {Both, Step, u"לקבלת ההודעות הקש 1"},
    {Both, Plain, u"חייג 1 - לשמיעת הודעות חדשות", 3},
    {Both, Plain, u"חייג 2 - לשמיעת הודעות ישנות", 3},
    {Both, Plain, u"חייג 3 - לשמיעת הודעות שנמחקו", 3},
    {Both, Note, u"המערכת תשמיע את ההודעה ופרטיה (תאריך ושעה)"},
    {Both, Blank},
    {Both, Plain, u"לחזרה על ההודעה הקש 1", 3},
    {Both, Plain, u"להשמעת ההודעה הבאה הקש 1->2", 3},
    {Both, Plain, u"למחיקת ההודעה הקש 3", 3},
    {Both, Plain, u"להעברת ההודעה לשלוחה אחרת הקש 7", 3},
    {Both, Blank},
    {Both, Plain, u"ניתן להגביר את עוצמת הקול על ידי הקשת הסיפרה 8"},
    {Both, Plain, u"במהלך שמיעת ההודעות"},
    {Both, Plain, u"ניתן להאיץ או להאיט את מהירות הדיבור"},
    {Both, Plain, u"על ידי הקשת הסיפרה 9 במהלך שמיעת ההודעות"},
};

} // namespace

namespace guide::screens
{

// All three sections start with a red heading, and every step prints black. The Both steps print
// for either type. Each System/Ordinary pair prints one line per telephone, and only the System
// lines carry the door range and the [SP-PHONE] label. The title is phoneTitle(telephone) +
// catAddOns + "דלת - דיבור ופתיחה".
const ScreenDef doorPhone{catAddOns, u"דלת - דיבור ופתיחה", doorPhoneRows};
// Every row is Both, so both telephone types get identical lines. The first row is blank, so it
// prints an empty line in the incoming colour before the first red heading. The menu rows are
// plain with indent 6 and print black. The title uses catVoiceMail after the phone prefix.
const ScreenDef recordMessages{catVoiceMail, u"הקלטת הודעות", recordMessagesRows};
// The category is left empty and fixedTitle is set, so screenTitle returns only "הגדרת סיסמה
// אישית", with no phone prefix. VOICE_MAIL_EXTENSION is joined into its step by adjacent-literal
// concatenation. The opening plain line takes the incoming colour and the heading is red. The note
// prints blue. The two closing plain rows, indented 2 and 3, print black.
const ScreenDef setPassword{{}, u"הגדרת סיסמה אישית", setPasswordRows, true};
// Like setPassword, this has a fixed title with no prefix. No heading comes before the note, so
// the opening plain line, the three steps and the first indented options all print in the panel's
// incoming colour. The note then prints blue, and every row after it prints black.
const ScreenDef retrieveMessages{{}, u"משיכת הודעות", retrieveMessagesRows, true};

} // namespace guide::screens
