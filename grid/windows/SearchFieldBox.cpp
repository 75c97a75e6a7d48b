#include "grid/windows/SearchFieldBox.h"

#include <QComboBox>

namespace qor::grid {

void fillSearchFields(QComboBox& box, const QList<SearchableField>& fields) {
  box.clear();
  for (const SearchableField& field : fields) box.addItem(field.caption, field.name);
  if (box.count() > 0) box.setCurrentIndex(0);
}

QString chosenField(const QComboBox& box) { return box.currentData().toString(); }

}  // namespace qor::grid
