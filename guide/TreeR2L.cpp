#include "guide/TreeR2L.h"

#include <QHeaderView>
#include <QTreeWidget>

void Set_TreeR2L(QTreeWidget* tree)
{
    if (!tree)
        return;
    // Qt mirrors the whole view (indentation, branch indicators, scroll bars) for a
    // right-to-left widget; the viewport and scroll bars follow their parent.
    tree->setLayoutDirection(Qt::RightToLeft);
    // The single column starts at the right edge; texts align to the reading side.
    tree->header()->setDefaultAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    tree->viewport()->update();
}
