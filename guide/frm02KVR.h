#pragma once
// The operating guide: on the right the choice of telephone type, in the middle the feature
// tree, on the left a stack of equal panels showing an instruction screen or a reference panel.

#include <QList>
#include <QPixmap>
#include <QWidget>

class FlexGrid;
class InstructionPanel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QSvgRenderer;
class QTreeWidget;
class QTreeWidgetItem;

class frm02KVR : public QWidget
{
    Q_OBJECT
public:
    explicit frm02KVR(QWidget* parent = nullptr); // Form_Load: Set_TreeR2L(TVW1), then cmd7730_Click()
    ~frm02KVR() override;

    static frm02KVR* instance(); // the guide window alive now, nullptr when none

    QWidget* Picture2; // the dark blue header strip
    QLabel* lblKot;    // title of what is on display
    QLabel* Label2[2]; // [0] box behind the telephone choice, [1] "רשימת נושאים"
    QLabel* Label1[4]; // [0] "KX-T773X", [1] "שלוחה רגילה", [3] "בחר סוג מכשיר"; [2] unused
    QLabel* lblTel[7];  // [0..2] model names, [3..5] model descriptions, [6] note
    QWidget* Image1[3]; // the three model pictures
    QTreeWidget* TVW1;
    QStackedWidget* panels;
    InstructionPanel* picText;
    QWidget* picTel;
    QWidget* picDemo1;
    QWidget* picButt7636;
    InstructionPanel* picProgB;
    QWidget* imgDemo;             // the system telephone on picDemo1
    QList<QLabel*> demoCallouts;  // the callouts around it
    QList<QWidget*> demoPointers; // the black pointer lines
    FlexGrid* GridLetters;
    QLabel* lblGridLetters;
    QPushButton* cmdShowL;
    FlexGrid* GridButtons;
    FlexGrid* GridCodes;
    QPushButton* cmd7730;
    QPushButton* cmdSimple;

    void bringToFront(QWidget* panel);
    QWidget* frontPanel() const;

    void cmd7730_Click();
    void cmdSimple_Click();
    void cmdShowL_Click();
    void TVW1_NodeClick(QTreeWidgetItem* node);
    // The speed-dial names screen offers the letter table: button visible and released.
    void offerLetterTable();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildHeader();
    void buildPanels();
    void buildModelsPanel();
    void buildDemoPanel();
    void buildChoice();
    void Form_Load();

    QSvgRenderer* m_background = nullptr;
    QPixmap m_backgroundCache;
    bool m_mouseInTree = false; // a mouse button is down on the tree's viewport
};
