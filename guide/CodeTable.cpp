// The programmable-button panel: how to store a feature on a button, and the feature codes.
#include "guide/ReferenceTables.h"
#include "guide/ScreenRenderer.h"
#include "guide/frm02KVR.h"
#include "widgets/FlexGrid.h"

#include <QLabel>

using namespace screens;
using enum Variant;
using enum LineKind;

namespace
{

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
constexpr const char16_t* codeRows[] = {
    u"בחירת קו אוטומטית\t*",   u"בחירת קו מקבוצה\t# + מספר הקבוצה", u"בחירת קו מסויים\t0 + מספר הקו",
    u"שלוחה\t1 + מספר השלוחה", u"חיוג למנוי חוץ\t2 + מספר מנוי",    u"לחצן שיחות שלא נענו\t6",
    u"דפדוף בנתוני שיחות\t7",
};

const QColor headerBlue(192, 192, 255);
constexpr int codeRowTwips = 315;
// The table is laid out right to left like its panel, so its left alignment is mirrored onto
// the right edge of the cell, where the Hebrew lines begin.
constexpr Qt::Alignment mirroredLeft = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void Fill_GridCodes()
{
    frm02KVR* guide = frm02KVR::instance();
    if (!guide)
        return;
    guide->lblKot->setText(QStringLiteral("תכנות לחיצים"));

    // The panel's lines follow the same colour rules as the instruction screens.
    InstructionPanel& panel = *guide->picProgB;
    const RenderedScreen printed = renderScreen({{}, {}, programmingRows, true}, true, panel.textColour());
    for (const InstructionPanel::Line& line : printed.lines) {
        panel.setTextColour(line.colour);
        panel.printLine(line.text);
    }
    panel.setTextColour(printed.endColour);

    FlexGrid& grid = *guide->GridCodes;
    if (grid.cols() != 2)
        grid.setCols(2);
    grid.setFixedBackground(headerBlue);
    grid.setColWidthTwips(0, 3000);
    grid.setColWidthTwips(1, 5000);
    grid.setColAlignment(0, mirroredLeft);
    grid.setColAlignment(1, mirroredLeft);
    grid.setRows(1);
    for (int c = 0; c < 2; ++c) {
        grid.setCellAlignment(0, c, Qt::AlignHCenter | Qt::AlignVCenter);
        grid.setCellBold(0, c, true);
    }
    grid.setTextMatrix(0, 0, QStringLiteral("תכונה"));
    grid.setTextMatrix(0, 1, QStringLiteral("קוד התכונה"));
    for (const char16_t* row : codeRows)
        grid.addItem(QString::fromUtf16(row));
    // Eight rows of 315 fit the table's height, so the whole list is in sight.
    for (int r = 0; r < grid.rows(); ++r)
        grid.setRowHeightTwips(r, codeRowTwips);
}
