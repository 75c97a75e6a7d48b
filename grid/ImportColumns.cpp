#include "grid/ImportColumns.h"

#include "platform/data/Recordset.h"

namespace qor::grid {

ImportColumns::ImportColumns(const data::Recordset& grid, const core::CaptionMap& captions) {
  for (int i = 0; i < grid.fieldCount(); ++i) names_.append({grid.field(i).name, i});
  for (int i = 0; i < grid.fieldCount(); ++i)
    if (!grid.field(i).displayLabel.isEmpty()) names_.append({grid.field(i).displayLabel, i});
  for (const auto& [field, caption] : captions)
    if (const int index = grid.fieldIndex(field); index >= 0) names_.append({caption, index});
}

int ImportColumns::fieldOf(const QString& columnName) const {
  const QString name = columnName.trimmed();
  for (const auto& [known, index] : names_)
    if (known.compare(name, Qt::CaseInsensitive) == 0) return index;
  return -1;
}

QString leftOutColumnsText(const QStringList& columns) {
  if (columns.isEmpty()) return {};
  return QStringLiteral("\n以下列在当前表中找不到同名字段，没有导入：") +
         columns.join(QStringLiteral("、"));
}

}  // namespace qor::grid
