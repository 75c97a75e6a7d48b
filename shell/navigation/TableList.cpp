#include "shell/navigation/TableList.h"

#include <QTreeWidget>

#include "core/schema/SystemTables.h"
#include "platform/data/Connection.h"
#include "shell/navigation/NavigationImages.h"
#include "shell/navigation/NavigationNode.h"

namespace qor::shell {

void fillTableList(QTreeWidget& tree, data::Connection& connection,
                   const NavigationImages& images) {
  tree.setUpdatesEnabled(false);
  tree.clear();
  auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("系统数据表")});
  root->setIcon(0, images.treeIcon(NodeImage::Directory));
  for (const QString& table : core::withoutSystemTables(connection.tables())) {
    auto* item = new QTreeWidgetItem(root, {table.trimmed()});
    item->setIcon(0, images.tableIcon());
  }
  tree.expandAll();
  tree.setUpdatesEnabled(true);
}

}  // namespace qor::shell
