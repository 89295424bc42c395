#include "guide/TelephoneDemoPanel.h"

#include "guide/GuideLook.h"
#include "guide/PictureBox.h"
#include "widgets/Palette.h"
#include "widgets/Twips.h"

using namespace guide::look;

namespace
{

// The callouts on the system telephone's picture, in twips on the panel.
struct Callout {
    const char16_t* text;
    int left, top, width, height;
    double points;
    Qt::Alignment align;
};

constexpr double small = 8.25;
constexpr double normal = 9.75;

// The key labels stand right of their keys, one row of 270 twips per key.
const Callout callouts[] = {
    {u"PROGRAM", 3525, 2070, 1590, 270, normal, leftEdge},
    {u"PAUSE", 3525, 2340, 1590, 270, normal, leftEdge},
    {u"FWD \\ DND", 3525, 2610, 1590, 270, normal, leftEdge},
    {u"CONF", 3525, 2880, 1590, 270, normal, leftEdge},
    {u"INTERCOM", 3525, 3150, 1590, 270, normal, leftEdge},
    {u"AUTO ANS  \\MUTE", 3525, 3420, 1590, 270, small, leftEdge},
    {u"AUTO DAIL  \\STORE", 3525, 3690, 1590, 270, small, leftEdge},
    {u"REDAIL", 3525, 3960, 1590, 270, normal, leftEdge},
    {u"TRANSFER", 3525, 4230, 1590, 270, normal, leftEdge},
    {u"FLASH \\ RECALL", 3525, 4500, 1590, 270, small, leftEdge},
    {u"MASSAGE", 3525, 4770, 1590, 270, normal, leftEdge},
    {u"HOLD", 3525, 5040, 1590, 270, normal, leftEdge},
    {u"SP-PHONE", 3525, 5310, 1590, 270, normal, leftEdge},
    {u"לחצן ניווט", 5085, 1710, 1080, 270, normal, leftEdge},
    {u"תצוגת LCD", 3105, 1035, 2700, 270, normal, centred},
    // outside the picture, each with a pointer line
    {u"נורית  הודעה /  צלצול", 6780, 750, 1350, 540, normal, leftEdge},
    {u"לחצני קווי חוץ לתכנות", 6780, 2445, 1350, 540, normal, leftEdge},
    {u"כפתור עצמת צלצול", 6780, 5100, 1350, 540, normal, leftEdge},
    {u"מיקרופון", 150, 5775, 1575, 270, normal, rightEdge},
    {u"שקע חיבור אוזניה", 150, 4140, 1575, 540, normal, rightEdge},
};

// The pointer lines from the outer callouts to their parts of the telephone.
const QRect pointerTwips[] = {
    {6360, 1020, 405, 15}, // message and ringer lamp
    {6285, 2715, 480, 15}, // outside-line keys
    {6555, 5370, 210, 15}, // ringer volume key
    {1740, 5910, 495, 15}, // microphone
    {1740, 4410, 150, 15}, // headset jack
};

} // namespace

TelephoneDemoPanel::TelephoneDemoPanel()
{
    setObjectName(QStringLiteral("picDemo1"));
    palette::setBackground(this, Qt::white);
    palette::setTextColour(this, Qt::black);
    setFont(arialFont(12));

    auto* picture = new PictureBox(QStringLiteral(":/guide/phone_demo.svg"), this);
    picture->setObjectName(QStringLiteral("imgDemo"));
    picture->setGeometry(twips::rect(1845, 570, 4815, 5775));
    picture->setAccessibleName(QStringLiteral("KX-T773X"));
    int n = 0;
    for (const QRect& r : pointerTwips) {
        auto* line = new QWidget(this);
        line->setObjectName(QStringLiteral("demoPointer_%1").arg(n++));
        line->setGeometry(twips::rect(r.x(), r.y(), r.width(), r.height()));
        palette::setBackground(line, Qt::black);
    }
    n = 0;
    for (const Callout& c : callouts) {
        QLabel* l = makeLabel(QString::fromUtf16(c.text), this, twips::rect(c.left, c.top, c.width, c.height),
                              arialFont(c.points), c.align);
        l->setWordWrap(c.height > 270);
        l->setObjectName(QStringLiteral("demoCallout_%1").arg(n++));
        palette::setTextColour(l, chosenBlue);
    }
}
