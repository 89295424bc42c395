/*
 * A white panel holding one FlexGrid of the telephone's buttons. fill writes the texts at once,
 * and complete adds the pictures later, once per fill, guarded by m_complete.
 */
#include "guide/ButtonsPanel.h"

#include "guide/ReferenceTables.h"
#include "widgets/FlexGrid.h"
#include "widgets/Palette.h"
#include "widgets/Twips.h"

ButtonsPanel::ButtonsPanel()
{
    setObjectName(QStringLiteral("picButt7636"));
    palette::setBackground(this, Qt::white);
    palette::setTextColour(this, Qt::black);
    setFont(arialFont(12));

    m_table = new FlexGrid(this);
    m_table->setObjectName(QStringLiteral("GridButtons"));
    m_table->setGeometry(twips::rect(120, 60, 7920, 7065));
    m_table->setCols(3);
    m_table->setRows(15);
}

void ButtonsPanel::fill()
{
    guide::fillButtonsTable(*m_table);
    // The pictures are deferred unless the panel is already on screen, in which case they are
    // added now.
    m_complete = false;
    if (isVisible())
        complete();
}

void ButtonsPanel::complete()
{
    // m_complete also starts true, so a call to complete before any fill does nothing.
    if (m_complete)
        return;
    guide::completeButtonsTable(*m_table);
    m_complete = true;
}
