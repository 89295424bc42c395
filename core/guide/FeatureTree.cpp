/*
 * Holds each telephone's feature tree as a constant table of nodes and hands out the one that
 * matches. Every table lists its root categories first and then their children, so a parent always
 * comes before its children. A child's parentKey must equal the key of a node in the same table.
 * Leaf texts are passed to findSubject by the booklet and the search, so they must match subject
 * names exactly.
 */
#include "core/guide/FeatureTree.h"

namespace guide
{

namespace
{

// Six root categories. "דואר קולי" has its own key doar, which makes it a subcategory, and its
// child is listed after it.
const TreeNode systemNodes[] = {
    // categories first, in the order shown
    {{}, u"phones", u"מכשיר הטלפון"},
    {{}, u"bsisi", u"פעולות בסיסיות"},
    {{}, u"klali", u"פעולות כלליות"},
    {{}, u"tosafot", u"תוספות"},
    {{}, u"p_prog", u"תכנות אישי"},
    {{}, u"maneger", u"אפשרויות מנהל"},
    // then their children, category by category
    {u"phones", {}, u"דגמי מכשירים"},
    {u"phones", {}, u"תאור המכשיר"},
    {u"phones", {}, u"תאור הכפתורים"},
    {u"bsisi", {}, u"ביצוע שיחה"},
    {u"bsisi", {}, u"מענה לשיחה"},
    {u"bsisi", {}, u"העברת שיחה"},
    {u"bsisi", {}, u"חיוג חוזר"},
    {u"klali", {}, u"איפוס שלוחה"},
    {u"klali", {}, u"הודעת העדרות"},
    {u"klali", {}, u"החזק שיחה"},
    {u"klali", {}, u"ח.מקוצר - אישי"},
    {u"klali", {}, u"ח.מקוצר - מערכתי"},
    {u"klali", {}, u"חדירה לשיחה"},
    {u"klali", {}, u"חטיפת שיחה"},
    {u"klali", {}, u"חניה על קו או שלוחה"},
    {u"klali", {}, u"חנית שיחה"},
    {u"klali", {}, u"כריזה"},
    {u"klali", {}, u"נא לא להפריע"},
    {u"klali", {}, u"עקוב אחרי"},
    {u"klali", {}, u"פריצה לרמקול"},
    {u"klali", {}, u"צלצול תזכורת"},
    {u"klali", {}, u"קו חם"},
    {u"klali", {}, u"קוד חיוב"},
    {u"klali", {}, u"שיחת ועידה"},
    {u"klali", {}, u"שיחה ממתינה"},
    {u"klali", {}, u"שלוחה ללא הפרעה"},
    {u"tosafot", {}, u"דלת"},
    {u"tosafot", u"doar", u"דואר קולי"},
    {u"doar", {}, u"הקלטת הודעה"},
    {u"p_prog", {}, u"תכנות לחיצים"},
    {u"maneger", {}, u"הזנת מספרים לח.מקוצר מערכתי"},
    {u"maneger", {}, u"הזנת שמות למספרים בח.מקוצר"},
    {u"maneger", {}, u"מעבר לשרות לילה"},
    {u"maneger", {}, u"נתב שיחות"},
    {u"maneger", {}, u"עדכון שעה ותאריך"},
};

// Three root categories. The general category's key here is "main", not "klali": keys only need to
// be unique within one table, because children are grouped per tree. Voice mail has three children
// here.
const TreeNode ordinaryNodes[] = {
    {{}, u"bsisi", u"פעולות בסיסיות"},
    {{}, u"main", u"פעולות כלליות"},
    {{}, u"tosafot", u"תוספות"},
    {u"bsisi", {}, u"ביצוע שיחה"},
    {u"bsisi", {}, u"מענה לשיחה"},
    {u"bsisi", {}, u"העברת שיחה"},
    {u"bsisi", {}, u"חיוג חוזר"},
    // the same children as on the system telephone, without the intrusion screen
    {u"main", {}, u"איפוס שלוחה"},
    {u"main", {}, u"הודעת העדרות"},
    {u"main", {}, u"החזק שיחה"},
    {u"main", {}, u"ח.מקוצר - אישי"},
    {u"main", {}, u"ח.מקוצר - מערכתי"},
    {u"main", {}, u"חטיפת שיחה"},
    {u"main", {}, u"חניה על קו או שלוחה"},
    {u"main", {}, u"חנית שיחה"},
    {u"main", {}, u"כריזה"},
    {u"main", {}, u"נא לא להפריע"},
    {u"main", {}, u"עקוב אחרי"},
    {u"main", {}, u"פריצה לרמקול"},
    {u"main", {}, u"צלצול תזכורת"},
    {u"main", {}, u"קו חם"},
    {u"main", {}, u"קוד חיוב"},
    {u"main", {}, u"שיחת ועידה"},
    {u"main", {}, u"שיחה ממתינה"},
    {u"main", {}, u"שלוחה ללא הפרעה"},
    {u"tosafot", {}, u"דלת"},
    {u"tosafot", u"doar", u"דואר קולי"},
    {u"doar", {}, u"הקלטת הודעה"},
    {u"doar", {}, u"הגדרת סיסמה"},
    {u"doar", {}, u"משיכת הודעות"},
};

} // namespace

// Any telephone other than System gets the ordinary tree. Each array becomes a span of its full
// length.
std::span<const TreeNode> featureTree(Telephone telephone)
{
    if (telephone == Telephone::System)
        return systemNodes;
    return ordinaryNodes;
}

} // namespace guide
