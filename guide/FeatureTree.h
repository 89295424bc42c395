#pragma once
// The feature tree of the guide: one shape per telephone type, kept as tables of nodes.

#include <QStringView>
#include <span>

class QTreeWidget;
class QTreeWidgetItem;

namespace featuretree
{

// One node: added at the root when parentKey is empty, else as the last child of the node
// with that key. Only nodes that carry children have a key. Root nodes are blue.
struct TreeNode {
    QStringView parentKey;
    QStringView key;
    QStringView text;
};

std::span<const TreeNode> systemPhoneTree();
std::span<const TreeNode> ordinaryPhoneTree();

// Removes every node of the tree and adds the nodes of the table in order.
void buildTree(QTreeWidget& tree, std::span<const TreeNode> nodes, bool processEventsFirst);

// The key a node was added with (empty when it has none).
QString nodeKey(const QTreeWidgetItem* item);

} // namespace featuretree

// Rebuilds the guide's tree with the system telephone's features, all categories closed.
void Fill_Tree7730();
// Rebuilds the guide's tree with the ordinary extension's features, all categories closed.
void Fill_TreeSimple();
