#include "guide/GuideWindow.h"

#include "core/guide/BookletContent.h"
#include "core/guide/ReferenceRows.h"
#include "core/guide/ScreenRenderer.h"
#include "core/guide/Subjects.h"
#include "guide/FeatureTree.h"
#include "guide/InstructionPanel.h"
#include "guide/ReferenceTables.h"
#include "printing/GuideBooklet.h"
#include "printing/PrinterChoiceDialog.h"
#include "widgets/FlexGrid.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QSvgRenderer>
#include <QTreeWidget>

namespace
{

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

using palette::setBackground;
using palette::setTextColour;

QLabel* makeLabel(const QString& text, QWidget* parent, const QRect& geometry, const QFont& font,
                  Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment rightEdge = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
constexpr Qt::Alignment leftEdge = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;

// The callouts on the system telephone's picture, in twips on the demo panel.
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

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm02KVR"));
    setLayoutDirection(Qt::RightToLeft);
    resize(twips::size(15240, 7890));
    setFont(arialFont(12));
    m_background = new QSvgRenderer(QStringLiteral(":/guide/background.svg"), this);
    m_background->setAspectRatioMode(Qt::IgnoreAspectRatio);

    buildHeader();
    buildPanels();
    buildFeatureTree();
    buildChoice();
    buildSearch();
    buildPrintMenu();
    buildShortcuts();
    startWithSystemTelephone();
}

GuideWindow::~GuideWindow() = default;

void GuideWindow::buildFeatureTree()
{
    m_featureTree = new QTreeWidget(this);
    m_featureTree->setObjectName(QStringLiteral("TVW1"));
    m_featureTree->setGeometry(twips::rect(9000, 480, 2805, 7200));
    m_featureTree->setFont(arialFont(12));
    m_featureTree->setColumnCount(1);
    m_featureTree->setHeaderHidden(true);
    // Long node texts are shown whole: the column grows with them and the tree scrolls sideways.
    m_featureTree->setTextElideMode(Qt::ElideNone);
    m_featureTree->header()->setStretchLastSection(false);
    m_featureTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_featureTree->setAccessibleName(QStringLiteral("רשימת נושאים"));
    m_featureTree->viewport()->installEventFilter(this);
    connect(m_featureTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // A mouse press also makes the pressed node current; the click that follows shows it.
        if (current && !m_mouseInTree)
            showNode(current);
    });
    connect(m_featureTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showNode(item); });
    connect(m_featureTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (!m_mouseInTree) // Enter on the current node; a double click was a click already
            showNode(item);
    });
}

void GuideWindow::buildHeader()
{
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("Picture2"));
    m_header->setGeometry(0, 0, width(), twips::toPx(375));
    setBackground(m_header, darkBlue);

    const QFont bold = arialFont(12, true);
    auto headerLabel = [&](const QString& text, int left, int widthTw, Qt::Alignment align) {
        QLabel* l = makeLabel(text, m_header, twips::rect(left, 45, widthTw, 285), bold, align);
        setBackground(l, Qt::white);
        setTextColour(l, darkBlue);
        return l;
    };
    m_title = headerLabel(QString(), 1440, 6975, rightEdge);
    m_title->setObjectName(QStringLiteral("lblKot"));
    m_subjectsCaption = headerLabel(QStringLiteral("רשימת נושאים"), 9000, 2805, centred);
    m_subjectsCaption->setObjectName(QStringLiteral("Label2_1"));
    m_choiceCaption = headerLabel(QStringLiteral("בחר סוג מכשיר"), 12240, 2535, centred);
    m_choiceCaption->setObjectName(QStringLiteral("Label1_3"));
}

void GuideWindow::buildPanels()
{
    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("panels"));
    m_panels->setGeometry(twips::rect(360, 480, 8175, 7215));

    auto whitePanel = [](QWidget* w) {
        setBackground(w, Qt::white);
        setTextColour(w, Qt::black);
        w->setFont(arialFont(12));
    };

    // The instruction panel, with the letter-entry table hidden inside it
    m_instructions = new InstructionPanel;
    m_instructions->setObjectName(QStringLiteral("picText"));
    m_instructions->setAccessibleName(QStringLiteral("הוראות"));
    m_letterTable = new FlexGrid(m_instructions);
    m_letterTable->setObjectName(QStringLiteral("GridLetters"));
    m_letterTable->setGeometry(twips::rect(240, 1920, 4395, 4905));
    m_letterTable->setCols(10);
    m_letterTable->setRows(13);
    m_letterTable->gridModel()->setFixedCols(1);
    m_letterTable->setFixedBackground(lightBlue);
    // The table is fixed and fits its frame: it needs no scroll bars.
    m_letterTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_letterTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_letterTable->hide();
    m_letterTableCaption = makeLabel(QStringLiteral("מספר הפעמים שיש ללחוץ על הלחיץ"), m_instructions,
                                     twips::rect(240, 1560, 4395, 255), arialFont(12), centred);
    m_letterTableCaption->setObjectName(QStringLiteral("lblGridLetters"));
    m_letterTableCaption->hide();
    m_letterTableButton = new QPushButton(QStringLiteral("הצג טבלת האותיות"), m_instructions);
    m_letterTableButton->setObjectName(QStringLiteral("cmdShowL"));
    m_letterTableButton->setGeometry(twips::rect(5280, 2520, 1935, 375));
    m_letterTableButton->setFont(arialFont(9.75));
    m_letterTableButton->setCheckable(true);
    m_letterTableButton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid #606060; }"
                       "QPushButton:checked { background-color: %2; border: 2px inset #404040; }")
            .arg(lightCyan.name(), lightCyan.darker(115).name()));
    m_letterTableButton->hide();
    connect(m_letterTableButton, &QPushButton::clicked, this, &GuideWindow::toggleLetterTable);

    m_modelsPanel = new QWidget;
    m_modelsPanel->setObjectName(QStringLiteral("picTel"));
    whitePanel(m_modelsPanel);
    buildModelsPanel();

    m_demoPanel = new QWidget;
    m_demoPanel->setObjectName(QStringLiteral("picDemo1"));
    whitePanel(m_demoPanel);
    buildDemoPanel();

    m_buttonsPanel = new QWidget;
    m_buttonsPanel->setObjectName(QStringLiteral("picButt7636"));
    whitePanel(m_buttonsPanel);
    m_buttonsTable = new FlexGrid(m_buttonsPanel);
    m_buttonsTable->setObjectName(QStringLiteral("GridButtons"));
    m_buttonsTable->setGeometry(twips::rect(120, 60, 7920, 7065));
    m_buttonsTable->setCols(3);
    m_buttonsTable->setRows(15);

    m_programmingPanel = new InstructionPanel;
    m_programmingPanel->setObjectName(QStringLiteral("picProgB"));
    m_programmingPanel->setAccessibleName(QStringLiteral("תכנות לחיצים"));
    m_codesTable = new FlexGrid(m_programmingPanel);
    m_codesTable->setObjectName(QStringLiteral("GridCodes"));
    m_codesTable->setGeometry(twips::rect(120, 3000, 7935, 2895));
    m_codesTable->setCols(2);
    m_codesTable->setRows(1);
    m_codesTable->setFixedBackground(lightBlue);

    for (QWidget* p : {static_cast<QWidget*>(m_instructions), m_modelsPanel, m_demoPanel, m_buttonsPanel,
                       static_cast<QWidget*>(m_programmingPanel)})
        m_panels->addWidget(p);
    m_panels->setCurrentWidget(m_instructions);
}

void GuideWindow::buildModelsPanel()
{
    static const char* const names[3] = {"KX-T7735", "KX-T7730", "KX-T7750"};
    static const char* const pictures[3] = {":/guide/model_7735.svg", ":/guide/model_7730.svg",
                                            ":/guide/model_7750.svg"};
    for (int i = 0; i < 3; ++i) {
        const int left = i * 2760;
        m_modelNames[i] = makeLabel(QString::fromLatin1(names[i]), m_modelsPanel,
                                    twips::rect(left, 240, 2655, 345), arialFont(14.25), centred);
        m_modelNames[i]->setObjectName(QStringLiteral("lblTel%1").arg(i));
        m_modelPictures[i] = new PictureBox(QString::fromLatin1(pictures[i]), m_modelsPanel);
        m_modelPictures[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        m_modelPictures[i]->setGeometry(twips::rect(left, 600, 2655, 3135));
        m_modelPictures[i]->setAccessibleName(QString::fromLatin1(names[i]));
        m_modelDescriptions[i] = makeLabel(QString(), m_modelsPanel, twips::rect(left, 3765, 2655, 975),
                                           arialFont(12), Qt::AlignCenter);
        m_modelDescriptions[i]->setObjectName(QStringLiteral("lblTel%1").arg(3 + i));
        m_modelDescriptions[i]->setWordWrap(true);
    }
    m_modelsNote = makeLabel(QString(), m_modelsPanel, twips::rect(300, 5250, 7560, 855), arialFont(12),
                             Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    m_modelsNote->setObjectName(QStringLiteral("lblTel6"));
    m_modelsNote->setWordWrap(true);
}

void GuideWindow::buildDemoPanel()
{
    auto* picture = new PictureBox(QStringLiteral(":/guide/phone_demo.svg"), m_demoPanel);
    picture->setObjectName(QStringLiteral("imgDemo"));
    picture->setGeometry(twips::rect(1845, 570, 4815, 5775));
    picture->setAccessibleName(QStringLiteral("KX-T773X"));
    int n = 0;
    for (const QRect& r : pointerTwips) {
        auto* line = new QWidget(m_demoPanel);
        line->setObjectName(QStringLiteral("demoPointer_%1").arg(n++));
        line->setGeometry(twips::rect(r.x(), r.y(), r.width(), r.height()));
        setBackground(line, Qt::black);
    }
    n = 0;
    for (const Callout& c : callouts) {
        QLabel* l = makeLabel(QString::fromUtf16(c.text), m_demoPanel,
                              twips::rect(c.left, c.top, c.width, c.height), arialFont(c.points), c.align);
        l->setWordWrap(c.height > 270);
        l->setObjectName(QStringLiteral("demoCallout_%1").arg(n++));
        setTextColour(l, chosenBlue);
    }
}

void GuideWindow::buildChoice()
{
    m_choiceBox = new QLabel(this);
    m_choiceBox->setObjectName(QStringLiteral("Label2_0"));
    m_choiceBox->setGeometry(twips::rect(12240, 480, 2535, 7200));
    setBackground(m_choiceBox, QApplication::palette().color(QPalette::Window));

    const QFont bold = arialFont(12, true);
    m_systemPhoneName =
        makeLabel(QStringLiteral("KX-T773X"), this, twips::rect(12840, 660, 1185, 285), bold, centred);
    m_ordinaryPhoneName =
        makeLabel(QStringLiteral("שלוחה רגילה"), this, twips::rect(12840, 3120, 1455, 285), bold, centred);
    m_systemPhoneName->setObjectName(QStringLiteral("Label1_0"));
    m_ordinaryPhoneName->setObjectName(QStringLiteral("Label1_1"));
    for (QLabel* name : {m_systemPhoneName, m_ordinaryPhoneName})
        setTextColour(name, nameGrey);

    m_systemPhoneButton =
        new PictureButton(QStringLiteral(":/guide/button_7730.svg"), QStringLiteral("KX-T773X"), this);
    m_systemPhoneButton->setObjectName(QStringLiteral("cmd7730"));
    m_systemPhoneButton->setGeometry(twips::rect(12600, 960, 1665, 2010));
    m_ordinaryPhoneButton =
        new PictureButton(QStringLiteral(":/guide/button_simple.svg"), QStringLiteral("שלוחה רגילה"), this);
    m_ordinaryPhoneButton->setObjectName(QStringLiteral("cmdSimple"));
    m_ordinaryPhoneButton->setGeometry(twips::rect(12600, 3375, 1695, 1935));
    connect(m_systemPhoneButton, &QPushButton::clicked, this, &GuideWindow::chooseSystemTelephone);
    connect(m_ordinaryPhoneButton, &QPushButton::clicked, this, &GuideWindow::chooseOrdinaryTelephone);
}

void GuideWindow::startWithSystemTelephone()
{
    layTreeRightToLeft();
    chooseSystemTelephone();
}

void GuideWindow::layTreeRightToLeft()
{
    // Roots at the right edge, children indented towards the left, open/close buttons right of
    // the texts, the vertical scroll bar on the left: Qt mirrors the whole view (indentation,
    // branch indicators, scroll bars) for a right-to-left widget; the viewport and scroll bars
    // follow their parent.
    m_featureTree->setLayoutDirection(Qt::RightToLeft);
    // The single column starts at the right edge; texts align to the reading side.
    m_featureTree->header()->setDefaultAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_featureTree->viewport()->update();
}

void GuideWindow::fillReferenceTables()
{
    guide::fillLetterTable(*m_letterTable);
    fillProgrammingPanel();
    fillModelDescriptions();
}

void GuideWindow::fillProgrammingPanel()
{
    setTitle(guide::screenTitle(guide::programmingInstructions, guide::phoneTitle(m_telephone)));
    // The panel's lines follow the same colour rules as the instruction screens.
    m_programmingPanel->print(guide::renderScreen(guide::programmingInstructions, guide::Telephone::System,
                                                  m_programmingPanel->textColour()));
    guide::fillCodesTable(*m_codesTable);
}

void GuideWindow::fillModelDescriptions()
{
    // A line break on this platform is a newline; a carriage return would show as a blank glyph
    // and push a right-aligned line past the label's edge.
    const QString br = QStringLiteral("\n");
    const QString smart = QStringLiteral("מכשיר טלפון חכם");
    m_modelDescriptions[0]->setText(smart + br + QStringLiteral("תצוגה מוארת") + br +
                                    QStringLiteral("בת 3 שורות"));
    m_modelDescriptions[1]->setText(smart + br + QStringLiteral("תצוגה לא מוארת") + br +
                                    QStringLiteral("בת שורה אחת"));
    m_modelDescriptions[2]->setText(smart + br + QStringLiteral("ללא תצוגה") + br +
                                    QStringLiteral("וללא מקרופון"));
    m_modelsNote->setText(QStringLiteral("לכל הדגמים ניתן להוסיף:") + br + br + QChar(0x2022) +
                          QStringLiteral(" יחידת תוספת לחצנים הניתנים לתכנות"));
}

void GuideWindow::showTelephoneTitle()
{
    setTitle(guide::telephoneTitle(m_telephone));
}

void GuideWindow::setTitle(const QString& text)
{
    m_title->setText(text);
}

QString GuideWindow::title() const
{
    return m_title->text();
}

void GuideWindow::bringToFront(QWidget* panel)
{
    if (panel && m_panels->indexOf(panel) >= 0)
        m_panels->setCurrentWidget(panel);
}

QWidget* GuideWindow::frontPanel() const
{
    return m_panels->currentWidget();
}

void GuideWindow::chooseSystemTelephone()
{
    m_telephone = guide::Telephone::System;
    m_shownSubject = nullptr;
    updatePrintMenu();
    guide::fillButtonsTable(*m_buttonsTable);
    rebuildFeatureTree();
    showTelephoneTitle();
    setTextColour(m_systemPhoneName, chosenBlue);
    setTextColour(m_ordinaryPhoneName, Qt::black);
    bringToFront(m_instructions);
    clearInstructions();
}

void GuideWindow::chooseOrdinaryTelephone()
{
    m_telephone = guide::Telephone::Ordinary;
    m_shownSubject = nullptr;
    updatePrintMenu();
    rebuildFeatureTree();
    showTelephoneTitle();
    setTextColour(m_ordinaryPhoneName, chosenBlue);
    setTextColour(m_systemPhoneName, Qt::black);
    bringToFront(m_instructions);
    clearInstructions();
}

void GuideWindow::rebuildFeatureTree()
{
    clearInstructions();
    // The ordinary extension's tree lets pending events through once it is empty.
    guide::buildTree(*m_featureTree, guide::featureTree(m_telephone),
                     m_telephone == guide::Telephone::Ordinary);
    if (!m_searchBox->text().isEmpty())
        search(m_searchBox->text()); // the hits of the telephone now chosen
}

void GuideWindow::clearInstructions()
{
    // The colour stays as it is; the letter-entry table and its button go away.
    m_instructions->clearLines();
    m_letterTable->hide();
    m_letterTableCaption->hide();
    m_letterTableButton->hide();
}

void GuideWindow::toggleLetterTable()
{
    const bool pressed = m_letterTableButton->isChecked();
    m_letterTableButton->setText(pressed ? QStringLiteral("הסתר טבלת אותיות")
                                         : QStringLiteral("הצג טבלת אותיות"));
    m_letterTable->setVisible(pressed);
    m_letterTableCaption->setVisible(pressed);
}

void GuideWindow::offerLetterTable()
{
    m_letterTableButton->setChecked(false);
    m_letterTableButton->setText(QStringLiteral("הצג טבלת אותיות"));
    m_letterTableButton->show();
}

void GuideWindow::showNode(QTreeWidgetItem* node)
{
    if (node)
        showSubject(node->text(0));
}

void GuideWindow::showSubject(const QString& text)
{
    const guide::Subject* subject = guide::findSubject(text);
    if (!subject)
        return;
    m_shownSubject = subject;
    updatePrintMenu();
    if (subject->screen) {
        bringToFront(m_instructions);
        showScreen(*subject->screen);
        return;
    }
    setTitle(guide::referenceTitle(*subject, m_telephone));
    bringToFront(referencePanel(subject->panel));
}

QWidget* GuideWindow::referencePanel(guide::ReferencePanel panel) const
{
    switch (panel) {
    case guide::ReferencePanel::Models:
        return m_modelsPanel;
    case guide::ReferencePanel::DeviceDescription:
        return m_demoPanel;
    case guide::ReferencePanel::Buttons:
        return m_buttonsPanel;
    case guide::ReferencePanel::FeatureCodes:
        return m_programmingPanel;
    case guide::ReferencePanel::None:
        break;
    }
    return nullptr;
}

void GuideWindow::showScreen(const guide::ScreenDef& screen)
{
    clearInstructions();
    setTitle(guide::screenTitle(screen, guide::phoneTitle(m_telephone)));
    m_instructions->print(guide::renderScreen(screen, m_telephone, m_instructions->textColour()));
    if (screen.offersLetterTable)
        offerLetterTable();
}

QString GuideWindow::textZoomKey()
{
    return QStringLiteral("guide/instructionTextZoom");
}

void GuideWindow::buildSearch()
{
    // Below the telephone choice, since what it finds depends on that choice.
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("txtSearch"));
    m_searchBox->setGeometry(twips::rect(12330, 5520, 2355, 375));
    m_searchBox->setFont(arialFont(12));
    m_searchBox->setPlaceholderText(QStringLiteral("חיפוש בהוראות"));
    m_searchBox->setAccessibleName(QStringLiteral("חיפוש בהוראות"));
    m_searchBox->setClearButtonEnabled(true);
    m_searchBox->installEventFilter(this);
    connect(m_searchBox, &QLineEdit::textChanged, this, &GuideWindow::search);

    // The hits stand in the place of the tree while there are words to find: the subjects that
    // contain them, each with the line that does.
    m_searchHits = new QListWidget(this);
    m_searchHits->setObjectName(QStringLiteral("lstSearchHits"));
    m_searchHits->setGeometry(m_featureTree->geometry());
    m_searchHits->setFont(arialFont(10));
    m_searchHits->setAccessibleName(QStringLiteral("תוצאות החיפוש"));
    m_searchHits->setTextElideMode(Qt::ElideRight);
    m_searchHits->setWordWrap(false);
    m_searchHits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_searchHits->setAlternatingRowColors(true);
    m_searchHits->installEventFilter(this);
    m_searchHits->hide();
    connect(m_searchHits, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openHit(m_searchHits->row(item)); });
    connect(m_searchHits, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openHit(m_searchHits->row(item)); });
    setTabOrder(m_searchBox, m_searchHits);
}

void GuideWindow::buildPrintMenu()
{
    // Under the search box, since both work on the chosen telephone's guide.
    m_printButton = new QPushButton(QStringLiteral("הדפסת המדריך"), this);
    m_printButton->setObjectName(QStringLiteral("cmdPrintGuide"));
    m_printButton->setGeometry(twips::rect(12330, 6180, 2355, 420));
    m_printButton->setFont(arialFont(12));
    m_printButton->setAccessibleName(QStringLiteral("הדפסת המדריך"));
    auto* menu = new QMenu(m_printButton);
    menu->setObjectName(QStringLiteral("mnuPrintGuide"));
    menu->setLayoutDirection(Qt::RightToLeft);
    m_printScreenAction = menu->addAction(QStringLiteral("הדפסת המסך המוצג"));
    m_printScreenAction->setObjectName(QStringLiteral("actPrintScreen"));
    m_printBookletAction = menu->addAction(QStringLiteral("הדפסת המדריך המלא כחוברת"));
    m_printBookletAction->setObjectName(QStringLiteral("actPrintBooklet"));
    m_printButton->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &GuideWindow::updatePrintMenu);
    connect(m_printScreenAction, &QAction::triggered, this, [this] {
        if (std::shared_ptr<PrintDocument> document = shownScreenDocument())
            choosePrinterFor(document);
    });
    connect(m_printBookletAction, &QAction::triggered, this, [this] { choosePrinterFor(bookletDocument()); });
    updatePrintMenu();
}

void GuideWindow::updatePrintMenu()
{
    m_printScreenAction->setEnabled(m_shownSubject &&
                                    guide::sectionForSubject(*m_shownSubject, m_telephone).has_value());
}

std::shared_ptr<PrintDocument> GuideWindow::shownScreenDocument() const
{
    if (!m_shownSubject)
        return nullptr;
    std::optional<guide::BookletSection> section = guide::sectionForSubject(*m_shownSubject, m_telephone);
    if (!section)
        return nullptr;
    return GuideBooklet::oneSection(std::move(*section), m_telephone);
}

std::shared_ptr<PrintDocument> GuideWindow::bookletDocument() const
{
    return GuideBooklet::wholeGuide(m_telephone);
}

void GuideWindow::choosePrinterFor(const std::shared_ptr<PrintDocument>& document)
{
    PrinterChoiceDialog dialog(document, this);
    dialog.exec();
}

void GuideWindow::buildShortcuts()
{
    auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this, slot);
        s->setContext(Qt::WidgetWithChildrenShortcut);
    };
    shortcut(QKeySequence::Find, [this] {
        m_searchBox->setFocus(Qt::ShortcutFocusReason);
        m_searchBox->selectAll();
    });
    // Ctrl and + is also Ctrl and = on keyboards where + needs Shift. (The same keys given twice
    // would make the shortcut ambiguous and neither would work.)
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        shortcut(keys, [this] { zoomInstructions(m_instructions->zoom() + 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus),
             [this] { zoomInstructions(m_instructions->zoom() - 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoomInstructions(0); });

    m_instructions->setZoom(QSettings().value(textZoomKey(), 0).toInt());
}

void GuideWindow::zoomInstructions(int steps)
{
    m_instructions->setZoom(steps);
    QSettings().setValue(textZoomKey(), m_instructions->zoom());
}

void GuideWindow::search(const QString& query)
{
    if (!m_searchIndex || m_searchIndex->telephone() != m_telephone)
        m_searchIndex = std::make_unique<guide::GuideSearchIndex>(m_telephone);
    m_hits = query.isEmpty() ? QList<guide::SearchHit>() : m_searchIndex->find(query);
    m_searchHits->clear();
    // Each hit is as wide as the list (its line is cut short at the list's edge) and two lines
    // high: the title above, the line below.
    const QSize hitSize(m_searchHits->width() - 2 * m_searchHits->frameWidth() -
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_searchHits),
                        2 * m_searchHits->fontMetrics().height() + 6);
    for (const guide::SearchHit& hit : m_hits) {
        QString line = hit.lineText.trimmed();
        if (hit.lineIndex >= 0) {
            // the list is narrow: start the line shortly before what was found
            const int skip = int(hit.lineText.indexOf(line));
            const int at = std::max(0, hit.start - skip - 12);
            if (at > 0)
                line = QChar(0x2026) + line.mid(at);
        }
        auto* item = new QListWidgetItem(
            hit.lineIndex >= 0 ? hit.title + QLatin1Char('\n') + line : hit.title, m_searchHits);
        item->setData(Qt::UserRole, hit.nodeText);
        item->setSizeHint(hitSize);
        item->setToolTip(hit.lineIndex >= 0 ? hit.title + QLatin1Char('\n') + hit.lineText.trimmed()
                                            : hit.title);
    }
    const bool searching = !query.isEmpty();
    m_searchHits->setVisible(searching);
    m_featureTree->setVisible(!searching);
    if (searching)
        m_searchHits->raise();
}

void GuideWindow::clearSearch()
{
    m_searchBox->clear();
}

void GuideWindow::openHit(int index)
{
    if (index < 0 || index >= m_hits.size())
        return;
    const guide::SearchHit hit = m_hits.at(index);
    // As a click on the node: the node becomes the tree's current one and its subject is shown.
    const auto found = m_featureTree->findItems(hit.nodeText, Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) {
        QTreeWidgetItem* node = found.first();
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        const QSignalBlocker quiet(m_featureTree);
        m_featureTree->setCurrentItem(node);
    }
    showSubject(hit.nodeText);
    if (hit.lineIndex < 0)
        return;
    if (auto* panel = qobject_cast<InstructionPanel*>(frontPanel()))
        panel->setHighlight({hit.lineIndex, hit.start, hit.length});
}

bool GuideWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == m_searchBox) {
            switch (key->key()) {
            case Qt::Key_Escape:
                clearSearch();
                return true;
            case Qt::Key_Down:
                if (m_searchHits->count() > 0) {
                    m_searchHits->setFocus(Qt::TabFocusReason);
                    m_searchHits->setCurrentRow(0);
                }
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                openHit(0);
                return true;
            default:
                break;
            }
        }
        if (watched == m_searchHits && key->key() == Qt::Key_Escape) {
            clearSearch();
            m_searchBox->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    if (watched == m_featureTree->viewport()) {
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

void GuideWindow::paintEvent(QPaintEvent*)
{
    // The background picture is drawn once per window size and kept.
    const qreal dpr = devicePixelRatioF();
    if (m_backgroundCache.size() != size() * dpr) {
        m_backgroundCache = QPixmap(size() * dpr);
        m_backgroundCache.setDevicePixelRatio(dpr);
        m_backgroundCache.fill(windowGrey);
        QPainter cache(&m_backgroundCache);
        m_background->render(&cache, QRectF(rect()));
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_backgroundCache);
}
