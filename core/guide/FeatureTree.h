#pragma once
// The feature tree of the guide: one shape per telephone type, kept as tables of nodes.

#include "core/guide/ScreenTable.h"

#include <QStringView>
#include <span>

namespace guide
{

// One node: added at the root when parentKey is empty, else as the last child of the node
// with that key. Only nodes that carry children have a key. Root nodes are blue.
struct TreeNode {
    QStringView parentKey;
    QStringView key;
    QStringView text;
};

// The nodes of the tree for one telephone type, in the order they are added.
std::span<const TreeNode> featureTree(Telephone telephone);

} // namespace guide
