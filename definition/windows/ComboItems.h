#pragma once

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

namespace qor::definition {

// Gives an editable combo box of a bound field new choices (an empty one first) and keeps
// the text it shows, without telling anyone: the record's value has not changed.
inline void replaceChoices(QComboBox& box, const QStringList& items) {
  const QSignalBlocker quiet(&box);
  const QString text = box.currentText();
  box.clear();
  box.addItem(QString());
  box.addItems(items);
  box.setEditText(text);
}

}  // namespace qor::definition
