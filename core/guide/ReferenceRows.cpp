// The fixed rows of the guide's reference tables.
#include "core/guide/ReferenceRows.h"

using enum guide::Variant;
using enum guide::LineKind;

namespace guide
{

namespace
{

// Rows 1 to 12, cells separated by tabs, column 0 first.
constexpr const char16_t* letters[] = {
    u"לחיץ 1\t!\t?\t\"\t1",
    u"לחיץ 2\tA\tB\tC\ta\tb\tc\t2",
    u"לחיץ 3\tD\tE\tF\td\te\tf\t3",
    u"לחיץ 4\tG\tH\tI\tg\th\ti\t4",
    u"לחיץ 5\tJ\tK\tL\tj\tk\tl\t5",
    u"לחיץ 6\tM\tN\tO\tm\tn\to\t6",
    u"לחיץ 7\tP\tQ\tR\tS\tp\tq\tr\ts\t7",
    u"לחיץ 8\tT\tU\tV\tt\tu\tv\t8",
    u"לחיץ 9\tW\tX\tY\tZ\tw\tx\ty\tz\t9",
    u"לחיץ 0\tרווח\t.\t,\t'\t:\t;\t0",
    u"*\t/\t+\t-\t=\t<\t>\t*",
    u"#\t$\t%\t&\t@\t(\t)\t\u20AC\t\u00A3\t#",
};

// Row n shows picture 100 + n.
constexpr ButtonRow buttons[] = {
    {u"PAUSE\r\nהשהיה", u"הוספת השהיה במספר מאוחסן"},
    {u"FWD \\ DND\r\nעקוב אחרי / נא לא להפריע",
     u"משמש לביצוע עקוב אחרי או נא לא להפריע\r\nכאשר מהבהב - מצב עקב אחרי פעיל\r\n"
     u"כאשר דלוק - מצב נא לא להפריע פעיל"},
    {u"CONF\r\nשיחת ועידה", u"משמש לביצוע שיחת ועידה"},
    {u"INTERCOM\r\nאינטרקום", u"משמש לביצוע או קבלת שיחות פנימיות"},
    {u"A ANS\\MUTE\r\nמענה אוטומטי / השתק",
     u"משמש לקבלת שיחות נכנסות ישירות לרמקול\r\nמשמש גם להשתקת המקרופון במהלך שיחה"},
    {u"A DAIL\\STORE\r\nחיוג אוטומטי / אחסן", u"משמש לחיוג מהיר מסיפריה\r\nמשמש גם לאחסון שינויים"},
    {u"TRANSFER\r\nהעברה", u"משמש להעברת שיחה"},
    {u"REDAIL\r\nחיוג חוזר", u"משמש לביצוע חיוג חוזר למספר אחרון שחויג"},
    {u"FLASH\\RECALL\r\nאיתות/ביטל שיחה", u"משמש לניתוק שיחה קיימת ולביצוע שיחה אחרת, ללא ניתוק"},
    {u"HOLD\r\nהמתנה", u"מעביר שיחה להמתנה"},
    {u"SP-PHONE\r\nרמקול", u"משמש לפתיחת הרמקול / מענה לשיחות"},
    {u"לחצן ניווט", u"משמש לכיווני עוצמות:\r\nעוצמת שמע, עוצמת תצוגה\r\nאו לבחירת פריטים על המסך"},
    {u"co\r\nקו חוץ", u"משמש לביצוע או קבלת שיחות בקו חוץ\r\nמשמש גם כלחצן הניתן לתכנות"},
    {u"נורית הודעה\r\nצלצול", u"מהמהבת בירוק שנכנסת שיחה פנימית\r\nמהמהבת באדום שנכנסת שיחה חיצונית\r\n"
                              u"דלוקה באדום אם ישנה הודעה לשלוחה"},
};

// Every row applies to both telephone variants; Blank rows carry no text, and Step rows are the
// numbered actions between the headings.
constexpr ScreenRow programmingRows[] = {
    {Both, Plain, u"כל שלוחה יכולה לשנות את תוכן הכפתורים הניתנים לתכנות"},
    {Both, Blank},
    {Both, Heading, u"בכדי להכנס למצב תכנות :"},
    {Both, Step, u"לחץ על כפתור [PROGRAM]"},
    {Both, Step, u"בחר לחיץ אותו אתה רוצה לתכנת והכנס קוד תכונה רצויה (לפי רשימה)"},
    {Both, Step, u"לחץ על כפתור 'שמירה' [AUTO DAIL/STORE]"},
    {Both, Plain, u"בחר לחיץ נוסף לתכנות"},
    {Both, Plain, u"או"},
    {Both, Plain, u"ליציאה לחץ על כפתור [PROGRAM]"},
    {Both, Blank},
    {Both, Heading, u"רשימת תכונות:"},
};

// Feature, tab, code.
constexpr const char16_t* codes[] = {
    u"בחירת קו אוטומטית\t*",   u"בחירת קו מקבוצה\t# + מספר הקבוצה", u"בחירת קו מסויים\t0 + מספר הקו",
    u"שלוחה\t1 + מספר השלוחה", u"חיוג למנוי חוץ\t2 + מספר מנוי",    u"לחצן שיחות שלא נענו\t6",
    u"דפדוף בנתוני שיחות\t7",
};

} // namespace

// Defined outside the anonymous namespace so other files reach it through the header's extern. It
// refers to programmingRows, which lives for the whole program. codesSection prints it, and the
// search index searches it for the feature-code panel.
const ScreenDef programmingInstructions{{}, u"תכנות לחיצים", programmingRows, true};

// A span over all 12 rows, in key order from "לחיץ 1" to "#"; lettersSection appends them after
// its heading row.
std::span<const char16_t* const> letterRows()
{
    return letters;
}

// A span over all 14 rows; buttonsSection adds its own heading row in front, so data row n still
// shows picture 100 + n.
std::span<const ButtonRow> buttonRows()
{
    return buttons;
}

// A span over all 7 rows. Each splits at its single tab into two cells, matching the two-column
// heading codesSection adds.
std::span<const char16_t* const> featureCodeRows()
{
    return codes;
}

} // namespace guide
