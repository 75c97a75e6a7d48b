#pragma once

class QTreeWidget;

namespace qor::data {
class Connection;
}

namespace qor::shell {

class NavigationImages;

// Fills the table list (TreeView2): a root "系统数据表" over the connection's tables,
// the metadata tables left out, all expanded. Database errors reach the caller.
void fillTableList(QTreeWidget& tree, data::Connection& connection, const NavigationImages& images);

}  // namespace qor::shell
