#pragma once
// Builds the feature tree widget from a table of nodes.

#include "core/guide/FeatureTree.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace guide
{

// Removes every node of the tree and adds the nodes of the table in order.
void buildTree(QTreeWidget& tree, std::span<const TreeNode> nodes, bool processEventsFirst);

// The key a node was added with (empty when it has none).
QString nodeKey(const QTreeWidgetItem* item);

} // namespace guide
