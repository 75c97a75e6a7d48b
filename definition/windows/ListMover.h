#pragma once

class QListWidget;
class QListWidgetItem;

namespace qor::definition {

// Moving entries between two lists of names, as the wizard's field pickers do: a moved
// entry goes to the end of the other list.

// Moves the current entry of `from`; nothing without one.
void moveCurrent(QListWidget& from, QListWidget& to);
// Moves that entry of `from`.
void moveItem(QListWidget& from, QListWidgetItem* item, QListWidget& to);
// Moves every entry of `from`, in order.
void moveAll(QListWidget& from, QListWidget& to);

}  // namespace qor::definition
