#pragma once

class QTreeWidget;

// Lays the tree out right to left: roots at the right edge, children indented towards the
// left, open/close buttons right of the texts, the vertical scroll bar on the left.
void Set_TreeR2L(QTreeWidget* tree);
