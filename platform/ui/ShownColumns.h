#pragma once

#include <QHeaderView>
#include <QVector>

namespace qor::ui {

// The columns a header shows, as logical column numbers in their order on screen.
inline QVector<int> shownColumns(const QHeaderView& header) {
  QVector<int> columns;
  for (int visual = 0; visual < header.count(); ++visual) {
    const int column = header.logicalIndex(visual);
    if (!header.isSectionHidden(column)) columns.append(column);
  }
  return columns;
}

}  // namespace qor::ui
