/*
 * Builds the programming panel: an instruction panel with a two-column feature-code table set
 * below its text. fill prints the instruction lines, then fills that table.
 */
#include "guide/ProgrammingPanel.h"

#include "core/guide/ReferenceRows.h"
#include "core/guide/ScreenRenderer.h"
#include "guide/GuideLook.h"
#include "guide/ReferenceTables.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

ProgrammingPanel::ProgrammingPanel()
{
    setObjectName(QStringLiteral("picProgB"));
    setAccessibleName(QStringLiteral("תכנות לחיצים"));
    m_codesTable = new FlexGrid(this);
    m_codesTable->setObjectName(QStringLiteral("GridCodes"));
    // The table starts 3000 twips down, which leaves room above it for the instruction lines.
    m_codesTable->setGeometry(twips::rect(120, 3000, 7935, 2895));
    m_codesTable->setCols(2);
    m_codesTable->setRows(1);
    m_codesTable->setFixedBackground(guide::look::lightBlue);
}

void ProgrammingPanel::fill()
{
    // The lines follow the same colour rules as the instruction screens.
    print(guide::renderScreen(guide::programmingInstructions, guide::Telephone::System, textColour()));
    guide::fillCodesTable(*m_codesTable);
}
