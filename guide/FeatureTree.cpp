/*
 * Fills a tree widget from a flat node table in one pass, hashing keyed items so that later nodes
 * can find their parent by key. Nodes with no parent key become blue top-level items. nodeKey
 * reads each key back from a private item role.
 */
#include "guide/FeatureTree.h"

#include <QCoreApplication>
#include <QHash>
#include <QTreeWidget>

namespace guide
{

namespace
{

constexpr int keyRole = Qt::UserRole + 1;
const QColor categoryBlue(0, 0, 255);

} // namespace

QString nodeKey(const QTreeWidgetItem* item)
{
    return item ? item->data(0, keyRole).toString() : QString();
}

void buildTree(QTreeWidget& tree, std::span<const TreeNode> nodes, bool processEventsFirst)
{
    tree.clear();
    if (processEventsFirst)
        QCoreApplication::processEvents();
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const TreeNode& n : nodes) {
        QTreeWidgetItem* item = nullptr;
        if (n.parentKey.isEmpty()) {
            item = new QTreeWidgetItem(&tree, QStringList{n.text.toString()});
            item->setForeground(0, categoryBlue);
        } else {
            // The parent must be a keyed node that appears earlier in the table, because byKey
            // holds only items already added.
            QTreeWidgetItem* parent = byKey.value(n.parentKey.toString());
            Q_ASSERT(parent);
            item = new QTreeWidgetItem(parent, QStringList{n.text.toString()});
        }
        if (!n.key.isEmpty()) {
            item->setData(0, keyRole, n.key.toString());
            byKey.insert(n.key.toString(), item);
        }
    }
}

} // namespace guide
