#pragma once

#include <QList>
#include <QVariantList>

#include "platform/office/ExportTable.h"

namespace qor::test {

// A table given cell by cell: each cell's text is its value's text unless given apart.
struct ListTable final : office::ExportTable {
  QList<office::ExportColumn> columnList;
  QList<QVariantList> rows;

  QList<office::ExportColumn> columns() const override { return columnList; }
  int rowCount() const override { return int(rows.size()); }
  QString text(int row, int column) const override { return rows[row][column].toString(); }
  QVariant value(int row, int column) const override { return rows[row][column]; }
};

}  // namespace qor::test
