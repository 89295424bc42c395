#pragma once
// The operating guide: on the right the choice of telephone type, in the middle the feature
// tree, on the left a stack of equal panels showing an instruction screen or a reference panel.

#include "core/guide/ScreenTable.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class ButtonsPanel;
class FlexGrid;
class GuideSearchPane;
class InstructionPanel;
class ModelsPanel;
class PrintDocument;
class ProgrammingPanel;
class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QSvgRenderer;
class QTreeWidget;
class QTreeWidgetItem;
class TelephoneDemoPanel;

namespace guide
{
enum class ReferencePanel;
struct ScreenDef;
struct SearchHit;
struct Subject;
} // namespace guide

class GuideWindow : public QWidget
{
    Q_OBJECT
public:
    // When the reference panels (models, the telephone described, buttons, programming) are
    // made: with the window, or when a subject first brings one up (the main window's start
    // shows none of them).
    enum class ReferencePanels { WithTheWindow, WhenFirstShown };

    // Lays the tree out right to left and chooses the system telephone.
    explicit GuideWindow(QWidget* parent = nullptr, ReferencePanels panels = ReferencePanels::WithTheWindow);
    ~GuideWindow() override;

    // Fills the fixed reference tables once: the letter-entry table, the programming panel
    // with its feature codes (which writes that panel's title, "תכנות לחיצים"), and the
    // descriptions of the telephone models.
    void fillReferenceTables();
    // What the main window does at start: the same title and descriptions, while the letter
    // table and the programming panel, hidden at start, are filled as each is first brought up
    // (measuring their rows is a good part of a start otherwise). Each comes out as
    // fillReferenceTables() would have made it.
    void fillReferenceTablesWhenShown();

    // The title of what is on display.
    void setTitle(const QString& text);
    // Shows the chosen telephone's name as the title.
    void showTelephoneTitle();
    QString title() const;

    // The telephone type chosen with the buttons on the right.
    guide::Telephone telephone() const { return m_telephone; }

    // Shows what belongs to a node text: a reference panel with its title, or the instruction
    // panel with its screen. A text the table does not know (a category) changes nothing.
    void showSubject(const QString& text);

    // The panel in front on the left.
    QWidget* frontPanel() const;

    // Where the instruction text size is remembered between runs (QSettings key).
    static QString textZoomKey();

    // What the print menu prints: the screen or table on display (nothing when a picture or no
    // subject is shown), or the whole guide of the chosen telephone as a booklet.
    std::shared_ptr<PrintDocument> shownScreenDocument() const;
    std::shared_ptr<PrintDocument> bookletDocument() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildHeader();
    void buildPanels();
    void buildChoice();
    void buildFeatureTree();
    void startWithSystemTelephone();
    void layTreeRightToLeft();

    void chooseSystemTelephone();
    void chooseOrdinaryTelephone();
    void rebuildFeatureTree();
    void toggleLetterTable();
    void offerLetterTable();
    // Puts the letter table's button, caption and table where they cover none of the printed
    // lines: their designed places when those are clear, else the nearest clear height.
    void placeLetterTable();
    void showNode(QTreeWidgetItem* node);
    void showScreen(const guide::ScreenDef& screen);
    void clearInstructions();
    void bringToFront(QWidget* panel);
    QWidget* referencePanel(guide::ReferencePanel panel);
    void makeReferencePanels();
    void fillLetterTable();
    void fillProgrammingPanel();
    void buildSearch();
    void buildShortcuts();
    void buildTabOrder();
    void openHit(const guide::SearchHit& hit);
    void zoomInstructions(int steps);
    void buildPrintMenu();
    void updatePrintMenu();
    // The printer choice for a document: print it, see it first, or save it as a PDF file.
    void choosePrinterFor(const std::shared_ptr<PrintDocument>& document);

    guide::Telephone m_telephone = guide::Telephone::System;

    QWidget* m_header = nullptr;                    // "Picture2": the dark blue header strip
    QLabel* m_title = nullptr;                      // "lblKot": title of what is on display
    QLabel* m_subjectsCaption = nullptr;            // "Label2_1": "רשימת נושאים"
    QLabel* m_choiceCaption = nullptr;              // "Label1_3": "בחר סוג מכשיר"
    QLabel* m_choiceBox = nullptr;                  // "Label2_0": the box behind the telephone choice
    QLabel* m_systemPhoneName = nullptr;            // "Label1_0": "KX-T773X"
    QLabel* m_ordinaryPhoneName = nullptr;          // "Label1_1": "שלוחה רגילה"
    QPushButton* m_systemPhoneButton = nullptr;     // "cmd7730"
    QPushButton* m_ordinaryPhoneButton = nullptr;   // "cmdSimple"
    QTreeWidget* m_featureTree = nullptr;           // "TVW1"
    QStackedWidget* m_panels = nullptr;             // "panels"
    InstructionPanel* m_instructions = nullptr;     // "picText"
    FlexGrid* m_letterTable = nullptr;              // "GridLetters", on the instruction panel
    QLabel* m_letterTableCaption = nullptr;         // "lblGridLetters"
    QPushButton* m_letterTableButton = nullptr;     // "cmdShowL"
    ModelsPanel* m_modelsPanel = nullptr;           // "picTel"
    TelephoneDemoPanel* m_demoPanel = nullptr;      // "picDemo1": the system telephone described
    ButtonsPanel* m_buttonsPanel = nullptr;         // "picButt7636"
    ProgrammingPanel* m_programmingPanel = nullptr; // "picProgB"
    GuideSearchPane* m_search = nullptr;            // "txtSearch" and "lstSearchHits"
    QPushButton* m_printButton = nullptr;           // "cmdPrintGuide": opens the print menu
    QAction* m_printScreenAction = nullptr;         // "actPrintScreen": the screen on display
    QAction* m_printBookletAction = nullptr;        // "actPrintBooklet": the whole guide as a booklet
    const guide::Subject* m_shownSubject = nullptr; // what the panels show; null for the telephone's title

    bool m_letterTableFilled = false;
    bool m_programmingPanelFilled = false;
    bool m_descriptionsWanted = false; // filled as the models panel is made
    bool m_started = false;            // the constructor has chosen the first telephone

    QSvgRenderer* m_background = nullptr;
    bool m_mouseInTree = false; // a mouse button is down on the tree's viewport
};
