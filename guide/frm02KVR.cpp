/*
 * Builds and runs the guide window: a header strip, a stack of five panels, the feature tree and
 * the telephone-type choice, each placed by twips geometry. The constructor registers the window
 * for instance(), which free functions such as Clear_Screen and showScreen use to reach it. It
 * then builds the parts, wires the tree and selects the system telephone. The two choice buttons
 * set the shared type and title, refill the tree, bring the instruction panel forward and empty
 * it. Tree selections reach Show_Subject through TVW1_NodeClick, with an event filter that keeps
 * one mouse click from showing a node twice.
 */
#include "guide/frm02KVR.h"

#include "guide/Dispatcher.h"
#include "guide/FeatureTree.h"
#include "guide/InstructionPanel.h"
#include "guide/ReferenceTables.h"
#include "guide/ScreenRenderer.h"
#include "guide/TreeR2L.h"
#include "widgets/FlexGrid.h"
#include "widgets/Globals.h"
#include "widgets/PictureButton.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTreeWidget>

namespace
{

// Set by the constructor and cleared by the destructor only while it still points at that window,
// so destroying an older window does not unregister a newer one.
frm02KVR* s_instance = nullptr;

const QColor darkBlue(0, 66, 136);
const QColor windowGrey(196, 196, 196);
const QColor lightBlue(192, 192, 255);
const QColor lightCyan(192, 255, 255);
const QColor nameGrey(64, 64, 64);
const QColor chosenBlue(0, 0, 255);

// A picture from the resources, stretched over the whole widget.
class PictureBox : public QWidget
{
public:
    // Loads the picture when constructed; paintEvent stretches it over the widget's whole
    // rectangle, ignoring its aspect ratio.
    PictureBox(const QString& picture, QWidget* parent) : QWidget(parent), m_svg(picture)
    {
        m_svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_svg.render(&p, QRectF(rect()));
    }

private:
    QSvgRenderer m_svg;
};

// Sets both WindowText and Text, so labels and item views alike take the colour.
void setTextColour(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

// Without auto-fill a child widget does not paint its palette's Window colour, so the colour would
// not show.
void setBackground(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* makeLabel(const QString& text, QWidget* parent, const QRect& geometry, const QFont& font,
                  Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

// AlignAbsolute keeps left and right from being swapped in the right-to-left window; centred needs
// no such guard.
constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment rightEdge = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
constexpr Qt::Alignment leftEdge = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;

// The callouts on the system telephone's picture, in twips on picDemo1.
struct Callout {
    const char16_t* text;
    int left, top, width, height;
    double points;
    Qt::Alignment align;
};

// Point sizes of the callouts; three of the longer key names take the smaller size.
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

frm02KVR* frm02KVR::instance()
{
    return s_instance;
}

frm02KVR::frm02KVR(QWidget* parent) : QWidget(parent)
{
    // Registered first, so Clear_Screen, reached through Form_Load during construction, already
    // finds this window.
    s_instance = this;
    setObjectName(QStringLiteral("frm02KVR"));
    setLayoutDirection(Qt::RightToLeft);
    resize(twips::size(15240, 7890));
    setFont(arialFont(12));
    // Parented to the window, so it is freed with it; paintEvent draws it through a cached pixmap.
    m_background = new QSvgRenderer(QStringLiteral(":/guide/background.svg"), this);
    m_background->setAspectRatioMode(Qt::IgnoreAspectRatio);

    buildHeader();
    buildPanels();

    TVW1 = new QTreeWidget(this);
    TVW1->setObjectName(QStringLiteral("TVW1"));
    TVW1->setGeometry(twips::rect(9000, 480, 2805, 7200));
    TVW1->setFont(arialFont(12));
    TVW1->setColumnCount(1);
    TVW1->setHeaderHidden(true);
    // Long node texts are shown whole: the column grows with them and the tree scrolls sideways.
    TVW1->setTextElideMode(Qt::ElideNone);
    TVW1->header()->setStretchLastSection(false);
    TVW1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TVW1->setAccessibleName(QStringLiteral("רשימת נושאים"));
    // The filter on the viewport tracks the mouse buttons, so the handlers below can tell a mouse
    // selection from a keyboard one.
    TVW1->viewport()->installEventFilter(this);
    // Arrow-key moves show the new node at once.
    connect(TVW1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // A mouse press also makes the pressed node current; the click that follows shows it.
        if (current && !m_mouseInTree)
            TVW1_NodeClick(current);
    });
    // A click on the node that is already current still shows it, because only itemClicked fires
    // then.
    connect(TVW1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TVW1_NodeClick(item); });
    connect(TVW1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (!m_mouseInTree) // Enter on the current node; a double click was a click already
            TVW1_NodeClick(item);
    });

    // Runs last because cmd7730_Click uses the tree, the header and choice labels and the
    // instruction panel, which must all exist by then.
    buildChoice();
    Form_Load();
}

frm02KVR::~frm02KVR()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void frm02KVR::buildHeader()
{
    Picture2 = new QWidget(this);
    Picture2->setGeometry(0, 0, width(), twips::toPx(375));
    setBackground(Picture2, darkBlue);

    const QFont bold = arialFont(12, true);
    auto headerLabel = [&](const QString& text, int left, int widthTw, Qt::Alignment align) {
        QLabel* l = makeLabel(text, Picture2, twips::rect(left, 45, widthTw, 285), bold, align);
        setBackground(l, Qt::white);
        setTextColour(l, darkBlue);
        return l;
    };
    // Spans 1440 to 8415 twips, the width of the panel stack below it.
    lblKot = headerLabel(QString(), 1440, 6975, rightEdge);
    lblKot->setObjectName(QStringLiteral("lblKot"));
    Label2[1] = headerLabel(QStringLiteral("רשימת נושאים"), 9000, 2805, centred);
    Label1[3] = headerLabel(QStringLiteral("בחר סוג מכשיר"), 12240, 2535, centred);
    Label1[2] = nullptr;
}

void frm02KVR::buildPanels()
{
    panels = new QStackedWidget(this);
    panels->setGeometry(twips::rect(360, 480, 8175, 7215));

    auto whitePanel = [](QWidget* w) {
        setBackground(w, Qt::white);
        setTextColour(w, Qt::black);
        w->setFont(arialFont(12));
    };

    // picText: the instruction panel, with the letter-entry table hidden inside it
    picText = new InstructionPanel;
    picText->setObjectName(QStringLiteral("picText"));
    picText->setAccessibleName(QStringLiteral("הוראות"));
    // The letter table, its caption and cmdShowL are children of picText, so they can show only
    // while it is the front panel; each starts hidden.
    GridLetters = new FlexGrid(picText);
    GridLetters->setGeometry(twips::rect(240, 1920, 4395, 4905));
    GridLetters->setCols(10);
    GridLetters->setRows(13);
    // The first of the ten columns is fixed and drawn in lightBlue as a header column.
    GridLetters->gridModel()->setFixedCols(1);
    GridLetters->setFixedBackground(lightBlue);
    // The table is fixed and fits its frame: it needs no scroll bars.
    GridLetters->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridLetters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridLetters->hide();
    lblGridLetters = makeLabel(QStringLiteral("מספר הפעמים שיש ללחוץ על הלחיץ"), picText,
                               twips::rect(240, 1560, 4395, 255), arialFont(12), centred);
    lblGridLetters->hide();
    cmdShowL = new QPushButton(QStringLiteral("הצג טבלת האותיות"), picText);
    cmdShowL->setGeometry(twips::rect(5280, 2520, 1935, 375));
    cmdShowL->setFont(arialFont(9.75));
    // Checkable, so a press toggles it before cmdShowL_Click reads the state; the checked style
    // draws it pressed in.
    cmdShowL->setCheckable(true);
    cmdShowL->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid #606060; }"
                       "QPushButton:checked { background-color: %2; border: 2px inset #404040; }")
            .arg(lightCyan.name(), lightCyan.darker(115).name()));
    cmdShowL->hide();
    connect(cmdShowL, &QPushButton::clicked, this, &frm02KVR::cmdShowL_Click);

    // picTel, picDemo1 and picButt7636 are plain white panels; the stack takes ownership of each
    // panel when it is added.
    picTel = new QWidget;
    picTel->setObjectName(QStringLiteral("picTel"));
    whitePanel(picTel);
    buildModelsPanel();

    picDemo1 = new QWidget;
    picDemo1->setObjectName(QStringLiteral("picDemo1"));
    whitePanel(picDemo1);
    buildDemoPanel();

    picButt7636 = new QWidget;
    picButt7636->setObjectName(QStringLiteral("picButt7636"));
    whitePanel(picButt7636);
    GridButtons = new FlexGrid(picButt7636);
    GridButtons->setGeometry(twips::rect(120, 60, 7920, 7065));
    GridButtons->setCols(3);
    GridButtons->setRows(15);

    picProgB = new InstructionPanel;
    picProgB->setObjectName(QStringLiteral("picProgB"));
    picProgB->setAccessibleName(QStringLiteral("תכנות לחיצים"));
    GridCodes = new FlexGrid(picProgB);
    GridCodes->setGeometry(twips::rect(120, 3000, 7935, 2895));
    GridCodes->setCols(2);
    GridCodes->setRows(1);
    GridCodes->setFixedBackground(lightBlue);

    // picText is added first and is index 0; bringToFront ignores any widget not in this stack.
    for (QWidget* p :
         {static_cast<QWidget*>(picText), picTel, picDemo1, picButt7636, static_cast<QWidget*>(picProgB)})
        panels->addWidget(p);
    panels->setCurrentWidget(picText);
}

void frm02KVR::buildModelsPanel()
{
    // Each model column is 2760 twips wide: the name at 240, the picture from 600 to 3735 and the
    // description from 3765. Example: i = 2 starts at 5520 twips.
    static const char* const names[3] = {"KX-T7735", "KX-T7730", "KX-T7750"};
    static const char* const pictures[3] = {":/guide/model_7735.svg", ":/guide/model_7730.svg",
                                            ":/guide/model_7750.svg"};
    for (int i = 0; i < 3; ++i) {
        const int left = i * 2760;
        lblTel[i] = makeLabel(QString::fromLatin1(names[i]), picTel, twips::rect(left, 240, 2655, 345),
                              arialFont(14.25), centred);
        Image1[i] = new PictureBox(QString::fromLatin1(pictures[i]), picTel);
        Image1[i]->setGeometry(twips::rect(left, 600, 2655, 3135));
        Image1[i]->setAccessibleName(QString::fromLatin1(names[i]));
        // Slots 3 to 5 are filled later by Fill_TelLabels; wrapping breaks any line wider than
        // 2655 twips instead of cutting it.
        lblTel[3 + i] =
            makeLabel(QString(), picTel, twips::rect(left, 3765, 2655, 975), arialFont(12), Qt::AlignCenter);
        lblTel[3 + i]->setWordWrap(true);
    }
    // Spans all three columns and is top-aligned, so the note's heading, blank line and bullet
    // line stack from the top.
    lblTel[6] = makeLabel(QString(), picTel, twips::rect(300, 5250, 7560, 855), arialFont(12),
                          Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    lblTel[6]->setWordWrap(true);
}

void frm02KVR::buildDemoPanel()
{
    // Pointers and callouts are stored in table order, so entry n of demoPointers or demoCallouts
    // matches entry n of pointerTwips or callouts.
    imgDemo = new PictureBox(QStringLiteral(":/guide/phone_demo.svg"), picDemo1);
    imgDemo->setGeometry(twips::rect(1845, 570, 4815, 5775));
    imgDemo->setAccessibleName(QStringLiteral("KX-T773X"));
    for (const QRect& r : pointerTwips) {
        auto* line = new QWidget(picDemo1);
        line->setGeometry(twips::rect(r.x(), r.y(), r.width(), r.height()));
        setBackground(line, Qt::black);
        demoPointers.append(line);
    }
    for (const Callout& c : callouts) {
        QLabel* l = makeLabel(QString::fromUtf16(c.text), picDemo1,
                              twips::rect(c.left, c.top, c.width, c.height), arialFont(c.points), c.align);
        // Only callouts taller than one 270-twip row wrap; the 540-twip ones hold two lines.
        l->setWordWrap(c.height > 270);
        setTextColour(l, chosenBlue);
        demoCallouts.append(l);
    }
}

void frm02KVR::buildChoice()
{
    Label2[0] = new QLabel(this);
    Label2[0]->setGeometry(twips::rect(12240, 480, 2535, 7200));
    // A plain box in the application's window colour behind the choice; it is created before the
    // labels and buttons, so they lie above it.
    setBackground(Label2[0], QApplication::palette().color(QPalette::Window));

    const QFont bold = arialFont(12, true);
    Label1[0] =
        makeLabel(QStringLiteral("KX-T773X"), this, twips::rect(12840, 660, 1185, 285), bold, centred);
    Label1[1] =
        makeLabel(QStringLiteral("שלוחה רגילה"), this, twips::rect(12840, 3120, 1455, 285), bold, centred);
    // Grey until a choice is made; the click handlers then turn the chosen one blue and the other
    // black.
    for (int i : {0, 1})
        setTextColour(Label1[i], nameGrey);

    cmd7730 = new PictureButton(QStringLiteral(":/guide/button_7730.svg"), QStringLiteral("KX-T773X"), this);
    cmd7730->setGeometry(twips::rect(12600, 960, 1665, 2010));
    cmdSimple =
        new PictureButton(QStringLiteral(":/guide/button_simple.svg"), QStringLiteral("שלוחה רגילה"), this);
    cmdSimple->setGeometry(twips::rect(12600, 3375, 1695, 1935));
    connect(cmd7730, &QPushButton::clicked, this, &frm02KVR::cmd7730_Click);
    connect(cmdSimple, &QPushButton::clicked, this, &frm02KVR::cmdSimple_Click);
}

void frm02KVR::Form_Load()
{
    // The tree is set right to left before cmd7730_Click fills it for the first time.
    Set_TreeR2L(TVW1);
    cmd7730_Click();
}

void frm02KVR::bringToFront(QWidget* panel)
{
    // A null panel or one outside the stack is ignored, and the current panel stays.
    if (panel && panels->indexOf(panel) >= 0)
        panels->setCurrentWidget(panel);
}

QWidget* frm02KVR::frontPanel() const
{
    return panels->currentWidget();
}

void frm02KVR::cmd7730_Click()
{
    // gSmartPhone and gPhoneTitle are the shared state that showScreen reads for row filtering and
    // for titles.
    gSmartPhone = true;
    Fill_GridButtons();
    gPhoneTitle = QStringLiteral("טלפון חכם 773X - ");
    Fill_Tree7730();
    // A plain telephone title; Clear_Screen leaves it in place until a screen replaces it.
    lblKot->setText(QStringLiteral("טלפון חכם מסדרת 773X"));
    setTextColour(Label1[0], chosenBlue);
    setTextColour(Label1[1], Qt::black);
    bringToFront(picText);
    // Also hides the letter table and its button left over from an earlier screen.
    Clear_Screen();
}

void frm02KVR::cmdSimple_Click()
{
    gSmartPhone = false;
    Fill_TreeSimple();
    gPhoneTitle = QStringLiteral("שלוחה רגילה - ");
    lblKot->setText(QStringLiteral("שלוחה רגילה"));
    setTextColour(Label1[1], chosenBlue);
    setTextColour(Label1[0], Qt::black);
    bringToFront(picText);
    Clear_Screen();
}

void frm02KVR::cmdShowL_Click()
{
    // The button is checkable, so the state read here has already been toggled by the click.
    const bool pressed = cmdShowL->isChecked();
    cmdShowL->setText(pressed ? QStringLiteral("הסתר טבלת אותיות") : QStringLiteral("הצג טבלת אותיות"));
    GridLetters->setVisible(pressed);
    lblGridLetters->setVisible(pressed);
}

void frm02KVR::offerLetterTable()
{
    // setChecked emits no clicked signal, so the table keeps its current visibility; Clear_Screen,
    // run before each screen, hides it.
    cmdShowL->setChecked(false);
    cmdShowL->setText(QStringLiteral("הצג טבלת אותיות"));
    cmdShowL->show();
}

void frm02KVR::TVW1_NodeClick(QTreeWidgetItem* node)
{
    if (node)
        Show_Subject(node->text(0));
}

bool frm02KVR::eventFilter(QObject* watched, QEvent* e)
{
    // A press or double click marks the mouse as down; a release clears the mark only once no
    // button is still held.
    if (watched == TVW1->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_mouseInTree = true;
            break;
        case QEvent::MouseButtonRelease:
            // the click signal comes from the release itself: it is handled as a click
            m_mouseInTree = static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frm02KVR::paintEvent(QPaintEvent*)
{
    // The background picture is drawn once per window size and kept.
    const qreal dpr = devicePixelRatioF();
    // Example: an 800 by 600 window at ratio 2 needs a 1600 by 1200 pixmap; any change of size or
    // ratio rebuilds it.
    if (m_backgroundCache.size() != size() * dpr) {
        m_backgroundCache = QPixmap(size() * dpr);
        m_backgroundCache.setDevicePixelRatio(dpr);
        // Filled grey first, so any transparent parts of the picture show the window grey.
        m_backgroundCache.fill(windowGrey);
        QPainter cache(&m_backgroundCache);
        m_background->render(&cache, QRectF(rect()));
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_backgroundCache);
}
