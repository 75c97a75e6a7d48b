#include "core/schema/TableLayout.h"

namespace qor::core {

const ColumnLayout* TableLayout::column(const QString& columnName) const {
  for (const ColumnLayout& c : columns)
    if (c.name.compare(columnName, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

}  // namespace qor::core
