#include "guide/GuideWindow.h"

#include "core/guide/BookletContent.h"
#include "core/guide/ReferenceRows.h"
#include "core/guide/ScreenRenderer.h"
#include "core/guide/Subjects.h"
#include "guide/ButtonsPanel.h"
#include "guide/FeatureTree.h"
#include "guide/GuideLook.h"
#include "guide/GuideSearchPane.h"
#include "guide/InstructionPanel.h"
#include "guide/ModelsPanel.h"
#include "guide/ProgrammingPanel.h"
#include "guide/ReferenceTables.h"
#include "guide/TelephoneDemoPanel.h"
#include "printing/GuideBooklet.h"
#include "printing/PrinterChoiceDialog.h"
#include "widgets/FlexGrid.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

using namespace guide::look;
using palette::setBackground;
using palette::setTextColour;

namespace
{

// The window's three columns, in twips: the panels on the left, the feature tree in the middle,
// the telephone choice on the right. The tree is wider than first drawn (2805 from 9000), so
// that its longest topics, the manager's, stand whole beside the vertical scroll bar: the
// panels moved 180 towards the left edge and the choice column begins 270 further right.
struct Column {
    int left;
    int width;
};
constexpr Column panelsColumn{180, 8175};
constexpr Column treeColumn{8430, 4050};
constexpr Column choiceColumn{12510, 2265};
// Each level of the tree steps this far in from its parent's (pixels).
constexpr int treeIndentation = 12;

// The designed places of the letter table's parts on the instruction panel.
const QRect letterButtonPlace = twips::rect(5280, 2520, 1935, 375);
const QRect letterCaptionPlace = twips::rect(240, 1560, 4395, 255);
const QRect letterTablePlace = twips::rect(240, 1920, 4395, 4905);

// True when wanted meets none of the obstacles and stays within the area.
bool clearOf(const QRect& wanted, const QList<QRect>& obstacles, const QRect& area)
{
    return area.contains(wanted) && std::none_of(obstacles.cbegin(), obstacles.cend(),
                                                 [&](const QRect& o) { return o.intersects(wanted); });
}

// The place nearest to wanted's own, moved only up or down, at which wanted meets none of the
// obstacles and stays within the area; nothing when no height is clear.
std::optional<QRect> clearHeight(const QRect& wanted, const QList<QRect>& obstacles, const QRect& area)
{
    for (int step = 0; step <= area.height(); ++step) {
        for (const int dy : {step, -step}) {
            if (clearOf(wanted.translated(0, dy), obstacles, area))
                return wanted.translated(0, dy);
        }
    }
    return std::nullopt;
}

// Where wanted stands clear of the obstacles: at its own left edge if some height there is
// clear, else pushed against the area's left edge (lines are printed from the right, so
// the room beside them is widest there); its own place when neither is clear.
QRect clearPlace(const QRect& wanted, const QList<QRect>& obstacles, const QRect& area)
{
    for (const QRect& start : {wanted, wanted.translated(area.left() - wanted.left(), 0)}) {
        if (std::optional<QRect> place = clearHeight(start, obstacles, area))
            return *place;
    }
    return wanted;
}

} // namespace

GuideWindow::GuideWindow(QWidget* parent, ReferencePanels panels) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm02KVR"));
    setLayoutDirection(Qt::RightToLeft);
    resize(twips::size(15240, 7890));
    setFont(arialFont(12));
    m_background = new QSvgRenderer(QStringLiteral(":/guide/background.svg"), this);
    m_background->setAspectRatioMode(Qt::IgnoreAspectRatio);

    buildHeader();
    buildPanels();
    if (panels == ReferencePanels::WithTheWindow)
        makeReferencePanels();
    buildFeatureTree();
    buildChoice();
    buildSearch();
    buildPrintMenu();
    buildShortcuts();
    buildTabOrder();
    startWithSystemTelephone();
    m_started = true;
}

void GuideWindow::buildTabOrder()
{
    // Right to left, as a Hebrew reader goes: the telephone choice and the search on the right,
    // then the tree in the middle, then the panel with its controls on the left.
    QWidget* const order[] = {m_systemPhoneButton, m_ordinaryPhoneButton, m_search->box(),
                              m_search->hitList(), m_printButton,         m_featureTree,
                              m_instructions,      m_letterTableButton,   m_letterTable};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

GuideWindow::~GuideWindow() = default;

void GuideWindow::buildFeatureTree()
{
    m_featureTree = new QTreeWidget(this);
    m_featureTree->setObjectName(QStringLiteral("TVW1"));
    m_featureTree->setGeometry(twips::rect(treeColumn.left, 480, treeColumn.width, 7200));
    m_featureTree->setIndentation(treeIndentation);
    // The old and the new current row are drawn again whole when the current node moves, the
    // part beside the text included: no row keeps a highlight it no longer has.
    m_featureTree->setAllColumnsShowFocus(true);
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
    // The title spans the panels below it: the longest screen titles need that width.
    m_title = headerLabel(QString(), panelsColumn.left, panelsColumn.width, rightEdge);
    m_title->setObjectName(QStringLiteral("lblKot"));
    m_subjectsCaption =
        headerLabel(QStringLiteral("רשימת נושאים"), treeColumn.left, treeColumn.width, centred);
    m_subjectsCaption->setObjectName(QStringLiteral("Label2_1"));
    m_choiceCaption =
        headerLabel(QStringLiteral("בחר סוג מכשיר"), choiceColumn.left, choiceColumn.width, centred);
    m_choiceCaption->setObjectName(QStringLiteral("Label1_3"));
}

void GuideWindow::buildPanels()
{
    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("panels"));
    m_panels->setGeometry(twips::rect(panelsColumn.left, 480, panelsColumn.width, 7215));

    // The instruction panel, with the letter-entry table hidden inside it
    m_instructions = new InstructionPanel;
    m_instructions->setObjectName(QStringLiteral("picText"));
    m_instructions->setAccessibleName(QStringLiteral("הוראות"));
    m_letterTable = new FlexGrid(m_instructions);
    m_letterTable->setObjectName(QStringLiteral("GridLetters"));
    m_letterTable->setGeometry(letterTablePlace);
    m_letterTable->setCols(10);
    m_letterTable->setRows(13);
    m_letterTable->gridModel()->setFixedCols(1);
    m_letterTable->setFixedBackground(lightBlue);
    // The table is fixed and fits its frame: it needs no scroll bars.
    m_letterTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_letterTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_letterTable->hide();
    m_letterTableCaption = makeLabel(QStringLiteral("מספר הפעמים שיש ללחוץ על הלחיץ"), m_instructions,
                                     letterCaptionPlace, arialFont(12), centred);
    m_letterTableCaption->setObjectName(QStringLiteral("lblGridLetters"));
    m_letterTableCaption->hide();
    m_letterTableButton = new QPushButton(QStringLiteral("הצג טבלת האותיות"), m_instructions);
    m_letterTableButton->setObjectName(QStringLiteral("cmdShowL"));
    m_letterTableButton->setGeometry(letterButtonPlace);
    m_letterTableButton->setFont(arialFont(9.75));
    m_letterTableButton->setCheckable(true);
    // Its look is given with the table, when the button is first offered.
    m_letterTableButton->hide();
    connect(m_letterTableButton, &QPushButton::clicked, this, &GuideWindow::toggleLetterTable);
    // Larger or smaller text takes other room: the table's parts find their places again.
    connect(m_instructions, &InstructionPanel::zoomChanged, this, [this] {
        if (m_letterTableButton->isVisibleTo(m_instructions))
            placeLetterTable();
    });

    m_panels->addWidget(m_instructions);
    m_panels->setCurrentWidget(m_instructions);
}

void GuideWindow::makeReferencePanels()
{
    if (m_modelsPanel)
        return;
    m_modelsPanel = new ModelsPanel;
    m_demoPanel = new TelephoneDemoPanel;
    m_buttonsPanel = new ButtonsPanel;
    m_programmingPanel = new ProgrammingPanel;
    for (QWidget* p :
         std::initializer_list<QWidget*>{m_modelsPanel, m_demoPanel, m_buttonsPanel, m_programmingPanel})
        m_panels->addWidget(p);
    // Made after the start, they come as the start would have left them: the buttons table
    // filled, the descriptions if they were asked for.
    if (m_started)
        m_buttonsPanel->fill();
    if (m_descriptionsWanted)
        m_modelsPanel->fillDescriptions();
}

void GuideWindow::buildChoice()
{
    m_choiceBox = new QLabel(this);
    m_choiceBox->setObjectName(QStringLiteral("Label2_0"));
    m_choiceBox->setGeometry(twips::rect(choiceColumn.left, 480, choiceColumn.width, 7200));
    setBackground(m_choiceBox, QApplication::palette().color(QPalette::Window));

    const QFont bold = arialFont(12, true);
    m_systemPhoneName =
        makeLabel(QStringLiteral("KX-T773X"), this, twips::rect(12840, 660, 1185, 285), bold, centred);
    // 255 high rather than 285: it ends where the button below it begins instead of on it.
    m_ordinaryPhoneName =
        makeLabel(QStringLiteral("שלוחה רגילה"), this, twips::rect(12840, 3120, 1455, 255), bold, centred);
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
    fillReferenceTablesWhenShown();
    fillLetterTable();
    fillProgrammingPanel();
}

void GuideWindow::fillReferenceTablesWhenShown()
{
    setTitle(guide::screenTitle(guide::programmingInstructions, guide::phoneTitle(m_telephone)));
    m_descriptionsWanted = true;
    if (m_modelsPanel)
        m_modelsPanel->fillDescriptions();
}

void GuideWindow::fillLetterTable()
{
    if (m_letterTableFilled)
        return;
    guide::fillLetterTable(*m_letterTable);
    // The button's look comes with the table: a style sheet set at start, while the button is
    // hidden, cost the start more than the rest of the button.
    m_letterTableButton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid #606060; }"
                       "QPushButton:checked { background-color: %2; border: 2px inset #404040; }")
            .arg(lightCyan.name(), lightCyan.darker(115).name()));
    m_letterTableFilled = true;
}

void GuideWindow::fillProgrammingPanel()
{
    if (m_programmingPanelFilled)
        return;
    makeReferencePanels();
    m_programmingPanel->fill();
    m_programmingPanelFilled = true;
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
    if (!panel || m_panels->indexOf(panel) < 0)
        return;
    if (panel == m_buttonsPanel)
        m_buttonsPanel->complete();
    if (panel == m_programmingPanel)
        fillProgrammingPanel();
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
    if (m_buttonsPanel)
        m_buttonsPanel->fill();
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
    m_search->setTelephone(m_telephone);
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
    placeLetterTable();
}

void GuideWindow::placeLetterTable()
{
    QList<QRect> printed;
    for (int i = 0; i < m_instructions->lines().size(); ++i) {
        if (!m_instructions->lines().at(i).text.trimmed().isEmpty())
            printed.append(m_instructions->lineRect(i).adjusted(-2, 0, 2, 0));
    }
    const QRect area = m_instructions->textArea();
    // The caption and the table move together, the caption just above the table.
    const QRect block = letterCaptionPlace.united(letterTablePlace);
    const QRect placed = clearPlace(block, printed, area);
    const QPoint shift = placed.topLeft() - block.topLeft();
    m_letterTableCaption->setGeometry(letterCaptionPlace.translated(shift));
    m_letterTable->setGeometry(letterTablePlace.translated(shift));
    // The button also stays off the table, shown or not, so that opening it moves nothing.
    m_letterTableButton->setGeometry(clearPlace(letterButtonPlace, printed + QList<QRect>{placed}, area));
}

void GuideWindow::offerLetterTable()
{
    fillLetterTable();
    m_letterTableButton->setChecked(false);
    m_letterTableButton->setText(QStringLiteral("הצג טבלת אותיות"));
    placeLetterTable();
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

QWidget* GuideWindow::referencePanel(guide::ReferencePanel panel)
{
    if (panel != guide::ReferencePanel::None)
        makeReferencePanels();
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
    m_search = new GuideSearchPane(this, m_featureTree);
    connect(m_search, &GuideSearchPane::hitChosen, this, &GuideWindow::openHit);
}

void GuideWindow::buildPrintMenu()
{
    // Under the search box, since both work on the chosen telephone's guide.
    m_printButton = new QPushButton(QStringLiteral("הדפסת המדריך"), this);
    m_printButton->setObjectName(QStringLiteral("cmdPrintGuide"));
    m_printButton->setGeometry(twips::rect(12570, 6180, 2115, 420));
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
    shortcut(QKeySequence::Find, [this] { m_search->focusBox(); });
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

void GuideWindow::openHit(const guide::SearchHit& hit)
{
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
    if (watched == m_featureTree->viewport()) {
        switch (e->type()) {
        case QEvent::Resize:
            // The column is never narrower than the view: a right-to-left view finds its
            // rows from the view's left edge (visualItemRect) and draws a row's highlight
            // across the column; texts wider than the view still widen it and scroll.
            m_featureTree->header()->setMinimumSectionSize(m_featureTree->viewport()->width());
            m_featureTree->header()->resizeSections(QHeaderView::ResizeToContents);
            break;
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

void GuideWindow::paintEvent(QPaintEvent* event)
{
    // The background picture is drawn straight onto the window, only where it is to be
    // painted: a picture the window's size kept aside cost the start more (its memory, then the
    // copy) than drawing the gradient again under the few small parts that are repainted later.
    QPainter p(this);
    p.setClipRegion(event->region());
    p.fillRect(event->rect(), windowGrey);
    m_background->render(&p, QRectF(rect()));
}
