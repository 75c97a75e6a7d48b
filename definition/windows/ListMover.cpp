#include "definition/windows/ListMover.h"

#include <QListWidget>

namespace qor::definition {

void moveItem(QListWidget& from, QListWidgetItem* item, QListWidget& to) {
  if (item == nullptr) return;
  const int row = from.row(item);
  to.addItem(from.takeItem(row));
  // The entry below takes the moved one's place, so that the next move needs no choice.
  from.setCurrentRow(qMin(row, from.count() - 1));
}

void moveCurrent(QListWidget& from, QListWidget& to) { moveItem(from, from.currentItem(), to); }

void moveAll(QListWidget& from, QListWidget& to) {
  while (from.count() > 0) to.addItem(from.takeItem(0));
}

}  // namespace qor::definition
