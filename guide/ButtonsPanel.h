#pragma once
// The reference panel of the system telephone's buttons: one table of what each button does.

#include <QWidget>

class FlexGrid;

class ButtonsPanel : public QWidget
{
public:
    ButtonsPanel();

    // Fills the table afresh. Measuring its rows (every picture and purpose laid out) is left
    // until the panel is about to be shown, so that a start, which shows another panel, does
    // not wait for it.
    void fill();
    // Fits the rows to their contents if a fill has not yet done so; call before showing.
    void fitRows();

private:
    FlexGrid* m_table = nullptr; // "GridButtons"
    bool m_rowsFitted = true;
};
