// Every instruction screen of the guide, opened the way a user opens it: choose the telephone
// type with its button, click the node in the feature tree, read the title and the printed
// lines of the instruction panel.
#include "GuideKit.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace guidekit;

namespace
{

// The only colours a printed line may have. screen() fails any line in another colour.
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor black(0, 0, 0);
// Titles are built as prefix, then section, then screen name. The section strings begin with a
// space, so "MakeCall/sys" expects two spaces after the prefix's dash.
const QString sysTitle = QStringLiteral("טלפון חכם 773X - ");
const QString ordTitle = QStringLiteral("שלוחה רגילה - ");

// One spot check: the line at index must have this text and colour. Lines without a check are
// covered only by the counts.
struct LineCheck {
    int index;
    QString text;
    QColor colour;
};
using LineChecks = QList<LineCheck>;

// The four nodes that show reference panels instead of an instruction screen.
const QStringList referenceNodes = {QStringLiteral("דגמי מכשירים"), QStringLiteral("תאור המכשיר"),
                                    QStringLiteral("תאור הכפתורים"), QStringLiteral("תכנות לחיצים")};

// Exact and recursive. When a text names no node or more than one, it returns null so the caller
// fails instead of picking one.
QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

// Breadth-first over the whole tree, collapsed branches included, because childCount does not
// depend on expansion.
QList<QTreeWidgetItem*> leaves(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    QList<QTreeWidgetItem*> todo;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        todo.append(tree->topLevelItem(i));
    while (!todo.isEmpty()) {
        // Taking from the front makes the list a queue, so top-level items come before their
        // children.
        QTreeWidgetItem* item = todo.takeFirst();
        if (item->childCount() == 0)
            out.append(item);
        for (int i = 0; i < item->childCount(); ++i)
            todo.append(item->child(i));
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(LineChecks)

class TestScreenCatalogue : public QObject
{
    Q_OBJECT
private:
    // Shared by every slot. The chosen telephone and open screen carry over, so each slot chooses
    // its telephone first.
    std::unique_ptr<GuideWindow> guide;

    void choosePhone(bool smart)
    {
        QTest::mouseClick(smart ? systemButton(guide.get()) : ordinaryButton(guide.get()), Qt::LeftButton);
        // A failing QCOMPARE here returns only from this helper. The failure is recorded, but the
        // calling slot goes on.
        QCOMPARE(guide->telephone(), smart ? guide::Telephone::System : guide::Telephone::Ordinary);
    }
    // A real mouse click on the node's text in the tree.
    void clickNode(QTreeWidgetItem* node)
    {
        // Every ancestor is expanded, or the node has no visual rectangle to click.
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        // Scrolling brings the node into the viewport, so its centre lies on the widget.
        featureTree(guide.get())->scrollToItem(node);
        const QRect r = featureTree(guide.get())->visualItemRect(node);
        // An empty rectangle means the node is not laid out, and clicking would hit nothing.
        QVERIFY(!r.isEmpty());
        // visualItemRect is in viewport coordinates, so the click goes to the viewport with no
        // modifiers.
        QTest::mouseClick(featureTree(guide.get())->viewport(), Qt::LeftButton, {}, r.center());
    }

private Q_SLOTS:
    void initTestCase()
    {
        guide = std::make_unique<GuideWindow>();
        guide->show();
        QVERIFY(QTest::qWaitForWindowExposed(guide.get()));
    }
    void cleanupTestCase() { guide.reset(); }

    // screen takes its rows from screen_data, and everyNodeReachesItsScreen from its own _data.
    void screen_data();
    void screen();
    void everyNodeReachesItsScreen_data();
    void everyNodeReachesItsScreen();
    void speedDialNamesOffersTheLetterTable();
};

// count is the total number of lines. The lines that are neither red nor blue must be black.
void TestScreenCatalogue::screen_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("redLines");
    QTest::addColumn<int>("blueLines");
    QTest::addColumn<LineChecks>("checks");

    // Section names carry a space at each end, between the prefix and the screen name.
    const QString basic = QStringLiteral(" פעולות בסיסיות - ");
    const QString general = QStringLiteral(" פעולות כלליות - ");
    const QString addOns = QStringLiteral(" תוספות - ");
    const QString voiceMail = QStringLiteral(" תוספות - דואר קולי - ");
    const QString manager = QStringLiteral(" אפשרויות מנהל - ");
    // Wraps newRow so that each screen fits in one call. The tag names the screen and telephone,
    // as /sys or /ord.
    auto row = [](const char* tag, const QString& node, bool smart, const QString& title, int count,
                  int redLines, int blueLines, const LineChecks& checks) {
        QTest::newRow(tag) << node << smart << title << count << redLines << blueLines << checks;
    };

    // Elementary operations
    row("MakeCall/sys", "ביצוע שיחה", true, sysTitle + basic + "ביצוע שיחה", 14, 3, 0,
        {{0, "שיחה פנימית:", red}, {3, "  או", black}, {13, "• חייג 0", black}});
    // Same node as the row above, on the ordinary extension: fewer lines and its own title prefix.
    row("MakeCall/ord", "ביצוע שיחה", false, ordTitle + basic + "ביצוע שיחה", 10, 3, 0,
        {{1, "• הרם שפופרת או לחץ 'רמקול'", black}, {5, "• הרם שפופרת חייג 9 + מספר רצוי.", black}});
    row("AnswerCall/sys", "מענה לשיחה", true, sysTitle + basic + "מענה לשיחה", 5, 0, 0,
        {{4, "• לחץ על 'רמקול' [SP-PHONE].", black}});
    row("AnswerCall/ord", "מענה לשיחה", false, ordTitle + basic + "מענה לשיחה", 5, 0, 0,
        {{3, "  או", black}, {4, "• לחץ על 'רמקול'.", black}});
    // 22 lines: 4 red, 1 blue and the other 17 black.
    row("TransferCall/sys", "העברת שיחה", true, sysTitle + basic + "העברת שיחה", 22, 4, 1,
        {{3, "העברה לשלוחה פנימית:", black},
         {9, "בכדי להודיע על העברת השיחה:", red},
         {21, "  העברה ליעד חיצוני מותנה בהגדרות המרכזיה", blue}});
    row("TransferCall/ord", "העברת שיחה", false, ordTitle + basic + "העברת שיחה", 18, 5, 1,
        {{3, "העברה לשלוחה פנימית:", red}, {7, "בכדי להודיע על העברת השיחה", red}});
    row("Redial/sys", "חיוג חוזר", true, sysTitle + basic + "חיוג חוזר", 4, 0, 0,
        {{3, "• לחץ על כפתור 'ח.חוזר' [REDAIL]", black}});
    row("Redial/ord", "חיוג חוזר", false, ordTitle + basic + "חיוג חוזר", 4, 0, 0,
        {{2, "• הרם שפופרת / לחץ על כפתור 'רמקול' ()", black}, {3, "• חייג ##", black}});

    // General operations
    row("AbsenceMessage/sys", "הודעת העדרות", true, sysTitle + general + "הודעת העדרות", 17, 2, 0,
        {{0, "כאשר ברצונך להציג הודעה למתקשרים אילך.", black},
         {3, "• הרם שפופרת / לחץ 'רמקול' [SP-PHONE]", black},
         {6, "• בחר הודעה רצויה:", red},
         {7, "   חייג 1 - אחזור בקרוב", black},
         {10, "   חייג 4 - אחזור בשעה - וחייג שעה (לפי שעון 12 שעות)", black},
         {16, "• חייג # לאישור", black}});
    row("AbsenceMessage/ord", "הודעת העדרות", false, ordTitle + general + "הודעת העדרות", 17, 2, 0,
        {{3, "• הרם שפופרת / לחץ 'רמקול'", black}, {14, "   חייג 0 - לביטול התכונה.", black}});
    row("AccountCode/sys", "קוד חיוב", true, sysTitle + general + "קוד חיוב", 8, 1, 0,
        {{2, "תפעול", red}, {5, "• לחץ על כפתור [FWD\\DND]", black}, {7, "• חייג למספר רצוי", black}});
    row("AccountCode/ord", "קוד חיוב", false, ordTitle + general + "קוד חיוב", 8, 1, 0,
        {{6, "• חייג קוד חיוב (את הקוד מתכנתים במערכת)", black}});
    row("SpeakerBreakIn/sys", "פריצה לרמקול", true, sysTitle + general + "פריצה לרמקול", 6, 1, 0,
        {{3, "• חייג לשלוחה רצוייה. (חכמה בלבד)", black}, {4, "• הקש *.", black}});
    row("SpeakerBreakIn/ord", "פריצה לרמקול", false, ordTitle + general + "פריצה לרמקול", 6, 1, 0,
        {{0, "ניתן לפרוץ לרמקול של מכשיר חכם בלבד.", black}, {5, "• דבר.", black}});
    // The title's last part need not match the node's text. Only the reference nodes are held to
    // endsWith in everyNodeReachesItsScreen.
    row("BusyCampOn/sys", "חניה על קו או שלוחה", true, sysTitle + general + "חניה על קו / שלוחה בתפוס", 14, 2,
        0, {{8, "  כאשר נשמע צליל תפוס", black}, {13, "• הרם שפופרת / לחץ 'רמקול' [SP-PHONE]", black}});
    row("BusyCampOn/ord", "חניה על קו או שלוחה", false, ordTitle + general + "חניה על קו / שלוחה בתפוס", 15,
        2, 0,
        {{12, "לביטול החנייה:", red},
         {13, "• הרם שפופרת / לחץ על כפתור 'רמקול'", black},
         {14, "• הנח שפופרת / לחץ על כפתור 'רמקול'", black}});
    row("HoldCall/sys", "החזק שיחה", true, sysTitle + general + "החזק שיחה", 9, 2, 0,
        {{0, "בכדי להניח שיחה בהחזק (המתנה):", red},
         {1, "• בזמן השיחה , לחץ על 'החזק' [HOLD]", black},
         {7, "  או", black}});
    row("HoldCall/ord", "החזק שיחה", false, ordTitle + general + "החזק שיחה", 6, 2, 0,
        {{0, "בכדי להניח שיחה [בהחזק]:", red}, {4, "בכדי לחזור לשיחה [בהחזק]:", red}});
    // Only a system-telephone row exists for this node in this table.
    row("CallIntrusion/sys", "חדירה לשיחה", true, sysTitle + general + "חדירה לשיחה", 6, 1, 0,
        {{0, "בעזרת תכונה זו ניתן להצתרף לשיחה של שלוחה אחרת במערכת", black},
         {5, "• לחץ על לחיץ קו החוץ [CO] בו מתנהלת השיחה", black}});
    row("CallPark/sys", "חנית שיחה", true, sysTitle + general + "חנית שיחה באזור חניה", 15, 2, 0,
        {{6, "• הנח שפופרת / לחץ 'רמקול' [sp-phone]", black},
         {14, "• חייג את מספר איזור החניה (ספרה אחת)", black}});
    row("CallPark/ord", "חנית שיחה", false, ordTitle + general + "חנית שיחה באזור חניה", 15, 2, 0,
        {{14, "• חייג את מספר איזור החניה (0-9)", black}});
    row("CallPickup/sys", "חטיפת שיחה", true, sysTitle + general + "חטיפת שיחה", 15, 3, 0,
        {{5, "  או", black}, {12, "לאפשור חטיפת שיחה מהשלוחה שלך", red}});
    row("CallPickup/ord", "חטיפת שיחה", false, ordTitle + general + "חטיפת שיחה", 15, 3, 0,
        {{5, "או", black},
         {6, "• חייג 40 + מספר קבוצת השלוחה", black},
         {12, "לאפשור חטיפת שיחה מהשלוחה שלך:", red}});
    row("CallWaiting/sys", "שיחה ממתינה", true, sysTitle + general + "שיחה ממתינה", 19, 3, 0,
        {{0, "כאשר שלוחה במצב תפוס ורוצים לאותת לה", black},
         {5, " צליל ממתינה ישמע בשלוחה התפוסה.", black},
         {14, "• חייג 732", black},
         {16, "   חייג 1 בכדי לקבל צליל איתות לשיחה ממתינה.", black}});
    row("CallWaiting/ord", "שיחה ממתינה", false, ordTitle + general + "שיחה ממתינה", 22, 4, 0,
        {{0, "כאשר שלוחה במצב תפוס ורוצים לאותת לה", red},
         {2, "הרם שפופרת / לחץ 'רמקול'", black},
         {14, "• חייג 50*", black},
         {18, "• חייג 731", black}});
    row("Conference/sys", "שיחת ועידה", true, sysTitle + general + "שיחת ועידה", 16, 1, 1,
        {{0, "ניתן להקים שיחת ועידה עד חמישה משתתפים", black},
         {8, "לסיום שיחת הועידה:", black},
         {15, "  ועידה רבת ממשתתפים מותנת בהגדרות המרכזיה", blue}});
    row("Conference/ord", "שיחת ועידה", false, ordTitle + general + "שיחת ועידה", 14, 3, 0,
        {{5, "•המתן למענה", black},
         {8, "לסיום שיחת הועידה:", red},
         {11, "ליציאה משיחת ועידה ללא ניתוק המשתתפים:", red}});
    row("NoInterruptions/sys", "שלוחה ללא הפרעה", true, sysTitle + general + "שלוחה ללא הפרעות", 12, 2, 0,
        {{1, "בדרך כלל שימושי עבור שלוחות פקס, מודם, מזכירה וכד'", black}, {5, "• חייג 730 + 1 + #", black}});
    row("NoInterruptions/ord", "שלוחה ללא הפרעה", false, ordTitle + general + "שלוחה ללא הפרעות", 12, 2, 0,
        {{10, "• חייג 730 + 0 + #", black}, {11, "• הנח שפופרת / לחץ 'רמקול'", black}});
    row("ResetExtension/sys", "איפוס שלוחה", true, sysTitle + general + "איפוס שלוחה", 5, 1, 0,
        {{1, "", black}, {3, "• חייג 79", black}});
    row("ResetExtension/ord", "איפוס שלוחה", false, ordTitle + general + "איפוס שלוחה", 4, 1, 0,
        {{0, "בכדי להחזיר את שלוחתך למצב ברירת המחדל", red}, {2, "• חייג 79 + #", black}});
    row("PersonalSpeedDial/sys", "ח.מקוצר - אישי", true, sysTitle + general + "חיוג מקוצר - אישי", 13, 2, 0,
        {{11, "• לחץ על #", black}, {12, "• חייג את מספר התא בו נמצא המספר לחיוג", black}});
    row("PersonalSpeedDial/ord", "ח.מקוצר - אישי", false, ordTitle + general + "חיוג מקוצר - אישי", 12, 2, 0,
        {{4, "• חייג *2", black}, {11, "• חייג # + מספר תא בו נמצא המספר לחיוג", black}});
    row("SystemSpeedDial/sys", "ח.מקוצר - מערכתי", true, sysTitle + general + "חיוג מקוצר - מערכתי", 6, 1, 0,
        {{4, "• לחץ על כפתור 'חיוג אוטומטי' [AUTO DAIL/STORE]", black}});
    row("SystemSpeedDial/ord", "ח.מקוצר - מערכתי", false, ordTitle + general + "חיוג מקוצר - מערכתי", 5, 1, 0,
        {{4, "• חייג * + מספר התא בו נמצא המספר הרצוי", black}});
    // The last of the 29 lines, index 28, is blank, which the trailing-space check allows.
    row("Paging/sys", "כריזה", true, sysTitle + general + "כריזה", 29, 4, 0,
        {{6, "   חייג 0 עבור כל השלוחות", black},
         {12, "•הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]", black},
         {13, "•חייג 43", black},
         {21, "לחסימת/אפשור אפשרות של הכרזה לשלוחתך:", red},
         {28, "", black}});
    row("Paging/ord", "כריזה", false, ordTitle + general + "כריזה", 11, 1, 0,
        {{5, "", black}, {6, "• בחר סוג כריזה:", black}, {10, "• הכרז את הודעתך", black}});
    row("DoNotDisturb/sys", "נא לא להפריע", true, sysTitle + general + "נא לא להפריע", 7, 1, 0,
        {{4, "• לחץ על כפתור 'העברה/נא לא להפריע' [FWD/DND]", black}});
    row("DoNotDisturb/ord", "נא לא להפריע", false, ordTitle + general + "נא לא להפריע", 7, 1, 0,
        {{4, "• חייג 71", black}, {5, "• חייג 4 להפעלה או 0 לביטול", black}});
    row("FollowMe/sys", "עקוב אחרי", true, sysTitle + general + "עקוב אחרי", 16, 2, 1,
        {{6, "• בחר סוג עקוב:", red},
         {7, "  חייג 0 - לביטול", black},
         {15, "  העברה ליעד חיצוני מותנה בהגדרות המרכזיה", blue}});
    row("FollowMe/ord", "עקוב אחרי", false, ordTitle + general + "עקוב אחרי", 16, 2, 1,
        {{6, "• בחר סוג עקוב:", red}, {9, "  חייג 2 - למצב תפוס ו/או אין מענה", black}});
    row("ReminderRing/sys", "צלצול תזכורת", true, sysTitle + general + "צלצול תזכורת", 17, 2, 0,
        {{7, "•• בחר 0 עבור בוקר או 1 עבור ערב", black},
         {8, "• בחר 0 עבור תזכורת חד פעמית או 1 עבור תזכורת יומית", black}});
    row("ReminderRing/ord", "צלצול תזכורת", false, ordTitle + general + "צלצול תזכורת", 18, 2, 0,
        {{7, "•• בחר 0 עבור בוקר או 1 עבור ערב", black}, {8, "", black}, {13, "לביטול התכונה", red}});
    row("HotLine/sys", "קו חם", true, sysTitle + general + "קו חם", 15, 2, 0,
        {{0, "תכונה זו מאפשרת חיוג אוטומטי ליעד נבחר על ידי הרמת השפופרת או פתיחת הרמקול.", black},
         {12, "  או", black}});
    row("HotLine/ord", "קו חם", false, ordTitle + general + "קו חם", 14, 2, 0,
        {{12, "• חייג 0 - לביטול", black}, {13, "• הנח שפופרת / לחץ על כפתור 'רמקול'", black}});

    // Add-on equipment and voice mail
    row("DoorPhone/sys", "דלת", true, sysTitle + addOns + "דלת - דיבור ופתיחה", 13, 3, 0,
        {{1, "• חייג 5 לפתיחת הדלת.", black}, {12, "• חייג את מספר הדלת (1-2)", black}});
    row("DoorPhone/ord", "דלת", false, ordTitle + addOns + "דלת - דיבור ופתיחה", 13, 3, 0,
        {{6, "• חייג את מספר הדלת הרצויה", black}, {12, "• חייג את מספר הדלת", black}});
    // The screen opens on a blank line at index 0.
    row("RecordMessages/sys", "הקלטת הודעה", true, sysTitle + voiceMail + "הקלטת הודעות", 11, 2, 0,
        {{0, "", black},
         {2, "•   לחץ על כפתור [PROGRAM] ובחר בסיפרה 9", black},
         {3, "      הקש 1 עבור הקלטת הודעה בחר מספר הודעה (1-8) -> הקלט -> ולחץ STORE", black},
         {10, "      הקש 4 להשמעה -> בחר מספר הקשה מתפריט ראשי -> *", black}});
    row("RecordMessages/ord", "הקלטת הודעה", false, ordTitle + voiceMail + "הקלטת הודעות", 11, 2, 0,
        {{7, "הקלטת הודעות - תפריט שני:", red}});
    // No telephone prefix or section: the whole title is the screen's own text.
    row("SetPassword/ord", "הגדרת סיסמה", false, "הגדרת סיסמה אישית", 11, 1, 1,
        {{3, "• חייג לשלוחת הדואר הקולי (500)", black},
         {7, "המערכת תשמיע את הסיסמה שהוקלדה", blue},
         {9, "  לשינוי הסיסמה הקש 1", black},
         {10, "   לאישור הסיסמה הקש 2", black}});
    // Here no line is red and one is blue. The title again stands without prefix or section.
    row("RetrieveMessages/ord", "משיכת הודעות", false, "משיכת הודעות", 21, 0, 1,
        {{2, "• חייג לשלוחת הדואר הקולי (500)", black},
         {10, "המערכת תשמיע את ההודעה ופרטיה (תאריך ושעה)", blue},
         {13, "   להשמעת ההודעה הבאה הקש 1->2", black},
         {20, "על ידי הקשת הסיפרה 9 במהלך שמיעת ההודעות", black}});

    // Manager options
    row("SpeedDialNumbers/sys", "הזנת מספרים לח.מקוצר מערכתי", true,
        sysTitle + manager + "מספרים לחיוג מקוצר מערכתי", 19, 4, 0,
        {{4, "• חייג 001", black},
         {9, "", black},
         {10, "", black},
         {11, " להזנת מספר נוסף בתא הבא אחריו", red}});
    // The title's tail differs from the node's text, as with several screens above.
    row("SpeedDialNames/sys", "הזנת שמות למספרים בח.מקוצר", true, sysTitle + manager + "שמות לחיוגים מקוצרים",
        19, 4, 0,
        {{0, "בכדי להזין שמות למספרים בספרית החיוג המקוצר המערכתי", red},
         {7, "• הזן שם (לפי טבלת האותיות)", black},
         {17, " ליציאה ממצב תכנות", red}});
    row("NightService/sys", "מעבר לשרות לילה", true, sysTitle + manager + "מעבר לשרות לילה", 11, 1, 0,
        {{0, "• הרם שפופרת / לחץ על כפתור 'רמקול' [SP-PHONE]", black},
         {5, "    #3 - עבור שרות הפסקה1", black},
         {9, " בכדי לבדוק באיזה מצב שרות המערכת נמצאת:", red}});
    row("CallRouter/sys", "נתב שיחות", true, sysTitle + manager + "טיפול בנתב שיחות", 10, 3, 0,
        {{1, "הקלטת הודעות בכרטיס DIZA", red}, {3, "הקלט הודעה לאחר הצפצוף ובסיום הקש [STORE]", black}});
    row("SetTimeDate/sys", "עדכון שעה ותאריך", true, sysTitle + manager + "עדכון שעה ותאריך", 13, 1, 0,
        {{7, "• הכנס יום בשבוע (0-6 כאשר 0=יום ראשון)", black},
         {11, "• לחץ על כפתור 'שמור' [AUTO DAIL\\STORE]", black}});
}

void TestScreenCatalogue::screen()
{
    QFETCH(QString, node);
    QFETCH(bool, smart);
    QFETCH(QString, title);
    QFETCH(int, count);
    QFETCH(int, redLines);
    QFETCH(int, blueLines);
    QFETCH(LineChecks, checks);

    // The telephone is chosen first, because the same node gives a different screen per telephone.
    choosePhone(smart);
    // A line left over from elsewhere must not survive the screen.
    instructions(guide.get())->printLine(QStringLiteral("שורה קודמת"));
    QTreeWidgetItem* item = findNode(featureTree(guide.get()), node);
    QVERIFY2(item, qPrintable(QStringLiteral("no node ") + node));
    // Twice: the second showing replaces the first.
    for (int pass = 0; pass < 2; ++pass)
        clickNode(item);

    // The cast gives both sides of QCOMPARE the same pointer type.
    QCOMPARE(guide->frontPanel(), static_cast<QWidget*>(instructions(guide.get())));
    QCOMPARE(titleLabel(guide.get())->text(), title);
    const QList<InstructionPanel::Line>& lines = instructions(guide.get())->lines();
    QCOMPARE(lines.size(), count);
    int reds = 0, blues = 0;
    for (const InstructionPanel::Line& l : lines) {
        // Each line must be one of the three colours. Its text is printed when it is not.
        QVERIFY2(l.colour == red || l.colour == blue || l.colour == black, qPrintable(l.text));
        reds += l.colour == red;
        blues += l.colour == blue;
        // isEmpty is tested first because back() needs a non-empty string.
        QVERIFY2(l.text.isEmpty() || !l.text.back().isSpace(), qPrintable(l.text));
    }
    QCOMPARE(reds, redLines);
    QCOMPARE(blues, blueLines);
    for (const LineCheck& c : checks) {
        // The index is checked first, so a screen shorter than expected fails here rather than in
        // at().
        QVERIFY(c.index < lines.size());
        QCOMPARE(lines.at(c.index).text, c.text);
        QCOMPARE(lines.at(c.index).colour, c.colour);
    }
    // After printing coloured lines, the panel's current colour must end on black.
    QCOMPARE(instructions(guide.get())->textColour(), black);
}

void TestScreenCatalogue::everyNodeReachesItsScreen_data()
{
    QTest::addColumn<bool>("smart");
    QTest::newRow("system telephone") << true;
    QTest::newRow("ordinary extension") << false;
}

// Every leaf of the tree shows something: its reference panel, or the instruction panel with a
// title of its own and at least one line.
void TestScreenCatalogue::everyNodeReachesItsScreen()
{
    QFETCH(bool, smart);
    choosePhone(smart);
    // Every leaf is visited, whatever its branch, in breadth-first order.
    const QList<QTreeWidgetItem*> nodes = leaves(featureTree(guide.get()));
    // The four reference nodes alone give four leaves.
    QVERIFY(nodes.size() >= 4);
    QSet<QString> titles;
    int screens = 0;
    for (QTreeWidgetItem* node : nodes) {
        const QString text = node->text(0);
        // The title is blanked and another panel is put in front, so the checks below see only
        // what this click set.
        titleLabel(guide.get())->setText(QString());
        panels(guide.get())->setCurrentWidget(modelsPanel(guide.get()));
        clickNode(node);
        QVERIFY2(!titleLabel(guide.get())->text().isEmpty(), qPrintable(text));
        // A reference node must bring its own panel to the front, with a title ending in the
        // node's text.
        if (referenceNodes.contains(text)) {
            QVERIFY2(guide->frontPanel() != instructions(guide.get()), qPrintable(text));
            QVERIFY(titleLabel(guide.get())->text().endsWith(text));
            continue;
        }
        ++screens;
        QCOMPARE(guide->frontPanel(), static_cast<QWidget*>(instructions(guide.get())));
        QVERIFY2(!instructions(guide.get())->lines().isEmpty(), qPrintable(text));
        // Each instruction screen of one telephone has a title no other screen uses.
        QVERIFY2(!titles.contains(titleLabel(guide.get())->text()), qPrintable(text));
        titles.insert(titleLabel(guide.get())->text());
    }
    // 30 screens stand in the system telephone's tree, 26 in the ordinary extension's.
    QCOMPARE(screens, smart ? 30 : 26);
}

void TestScreenCatalogue::speedDialNamesOffersTheLetterTable()
{
    choosePhone(true);
    QTreeWidgetItem* names = findNode(featureTree(guide.get()), QStringLiteral("הזנת שמות למספרים בח.מקוצר"));
    QVERIFY(names);
    // Set by hand to stand for a press left over from an earlier visit.
    letterButton(guide.get())->setChecked(true); // pressed on an earlier visit
    clickNode(names);
    QVERIFY(letterButton(guide.get())->isVisible());
    // Opening the screen resets the toggle to unpressed, with the show text and the table hidden.
    QVERIFY(!letterButton(guide.get())->isChecked());
    QCOMPARE(letterButton(guide.get())->text(), QStringLiteral("הצג טבלת אותיות"));
    QVERIFY(!letterTable(guide.get())->isVisible());
    // Moving to another screen hides the button again.
    clickNode(findNode(featureTree(guide.get()), QStringLiteral("נתב שיחות")));
    QVERIFY(!letterButton(guide.get())->isVisible());
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestScreenCatalogue)
#include "test_screen_catalogue.moc"
