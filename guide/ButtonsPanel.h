#pragma once
// The reference panel of the system telephone's buttons: one table of what each button does.

#include <QWidget>

class FlexGrid;

class ButtonsPanel : public QWidget
{
public:
    ButtonsPanel();

    // Fills the table afresh. Its pictures and the rows' heights that follow from them are left
    // until the panel is about to be shown, so that a start, which shows another panel, does
    // not wait for them.
    void fill();
    // Gives the table its pictures and row heights if a fill has not yet done so; call before
    // showing the panel.
    void complete();

private:
    FlexGrid* m_table = nullptr; // "GridButtons"
    bool m_complete = true;
};
