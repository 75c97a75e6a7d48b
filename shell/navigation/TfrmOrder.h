#pragma once

class QWidget;

namespace qor::data {
class Connection;
}

namespace qor::shell {

// "调整顺序": the titles of the node's siblings, moved up and down with ↑ and ↓ and written
// back as their display order on 确定. True when the user confirmed an order of two or more.
bool orderSiblings(data::Connection& connection, int id, QWidget* parent);

}  // namespace qor::shell
