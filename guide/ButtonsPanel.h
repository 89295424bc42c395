#pragma once
// The reference panel of the system telephone's buttons: one table of what each button does.

#include <QWidget>

class FlexGrid;

class ButtonsPanel : public QWidget
{
public:
    ButtonsPanel();

    // Fills the table afresh.
    void fill();

private:
    FlexGrid* m_table = nullptr; // "GridButtons"
};
