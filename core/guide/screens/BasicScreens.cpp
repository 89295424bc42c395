// The elementary operations: making, answering and transferring a call.
#include "core/guide/Screens.h"

using namespace guide;

namespace
{

// Short aliases let each row table read as aligned columns of variant, kind and text. The other
// screen files get the same effect with using enum.
constexpr Variant both = Variant::Both;
constexpr Variant sys = Variant::System;
constexpr Variant ord = Variant::Ordinary;
constexpr LineKind heading = LineKind::Heading;
constexpr LineKind step = LineKind::Step;
constexpr LineKind plain = LineKind::Plain;
constexpr LineKind note = LineKind::Note;
constexpr LineKind blank = LineKind::Blank;

// On the System telephone every row prints, including each "או" line (indent 2) and the extra
// button step. On the Ordinary telephone those rows drop out, leaving one pick-up step per
// section. The three headings print red, and every step after the first heading prints black.
const ScreenRow makeCallRows[] = {
    {both, heading, u"שיחה פנימית:"},
    {sys, step, u"הרם שפופרת או לחץ 'רמקול' [SP-PHONE]"},
    {ord, step, u"הרם שפופרת או לחץ 'רמקול'"},
    {both, step, u"חייג מספר שלוחה מבוקשת."},
    {sys, plain, u"או", 2},
    {sys, step, u"לחץ על לחיץ השלוחה במכשיר הטלפון."},
    {both, blank},
    {both, heading, u"שיחה חיצונית:"},
    {both, step, u"הרם שפופרת חייג 9 + מספר רצוי."},
    {sys, plain, u"או", 2},
    {sys, step, u"לחץ על לחיץ קו החוץ וחייג מספר רצוי."},
    {both, blank},
    {both, heading, u"שיחה למרכזנית:"},
    {sys, step, u"הרם שפופרת או לחץ רמקול [SP-PHONE]"},
    {ord, step, u"הרם שפופרת או לחץ רמקול"},
    {both, step, u"חייג 0"},
};

// There is no heading, so the opening plain line and the first step take whatever colour the panel
// already had. Here "או" is Both with indent 2, and exactly one of the two final steps prints for
// each type.
const ScreenRow answerCallRows[] = {
    {both, plain, u"כאשר נשמע צלצול בשלוחה שלך"},
    {both, blank},
    {both, step, u"הרם שפופרת"},
    {both, plain, u"או", 2},
    {sys, step, u"לחץ על 'רמקול' [SP-PHONE]."},
    {ord, step, u"לחץ על 'רמקול'."},
};

// The first internal-transfer section is a System plain row but an Ordinary heading, so only on
// the ordinary phone is it red. The announce section is a heading for both types. Its following
// line is a step on System and a plain row on Ordinary, so it is bulleted only on System. The
// closing note prints blue with indent 2 and leaves the colour black.
const ScreenRow transferCallRows[] = {
    {both, plain, u"ניתן להעביר שיחה לכל שלוחה אחרת במערכת או ליעד חיצוני."},
    {both, blank},
    {both, heading, u"תפעול:"},
    {sys, plain, u"העברה לשלוחה פנימית:"},
    {sys, step, u"בזמן שיחה"},
    {sys, step, u"לחץ על כפתור 'העברה' [TRANSFER] וחייג מספר שלוחה"},
    {sys, plain, u"או", 2},
    {sys, step, u"לחץ על לחיץ השלוחה המבוקשת במכשיר שלך."},
    {ord, heading, u"העברה לשלוחה פנימית:"},
    {ord, step, u"בזמן השיחה לחץ על כפתור 'איתות / FLASH'"},
    {ord, step, u"חייג את מספר השלוחה המבוקשת"},
    {both, blank},
    {sys, heading, u"בכדי להודיע על העברת השיחה:"},
    {sys, step, u"המתן למענה מהשלוחה הודע לה על העברת השיחה והנח שפופרת"},
    {ord, heading, u"בכדי להודיע על העברת השיחה"},
    {ord, plain, u"המתן למענה מהשלוחה הודע לה על העברת השיחה והנח שפופרת"},
    {both, blank},
    {both, heading, u"העברה ללא הודעה:"},
    {sys, step, u"לאחר העברה הנח השפופרת."},
    {ord, plain, u"לאחר העברה הנח השפופרת."},
    {both, blank},
    {both, heading, u"העברה ליעד חיצוני:"},
    {sys, step, u"בזמן שיחה לחץ על כפתור 'העברה' [TRANSFER]"},
    {sys, step, u"בחר קו או חייג 9"},
    {sys, step, u"חייג למספר רצוי"},
    {sys, step, u"המתן למענה"},
    {sys, step, u"הנח שפופרת / לחץ 'רמקול' [SP-PHONE]"},
    {ord, step, u"בזמן שיחה לחץ על כפתור 'איתות / FLASH'"},
    {ord, step, u"חייג 9 + המספר הרצוי"},
    {ord, step, u"הנח שפופרת / לחץ על כפתור 'רמקול'"},
    {both, note, u"העברה ליעד חיצוני מותנה בהגדרות המרכזיה", 2},
};

} // namespace

namespace guide::screens
{

// Arguments are positional: category, title, rows. fixedTitle and offersLetterTable stay false.
// The title is therefore phoneTitle(telephone) + catBasic + the screen title.
const ScreenDef makeCall{catBasic, u"ביצוע שיחה", makeCallRows};
const ScreenDef answerCall{catBasic, u"מענה לשיחה", answerCallRows};
const ScreenDef transferCall{catBasic, u"העברת שיחה", transferCallRows};

} // namespace guide::screens
