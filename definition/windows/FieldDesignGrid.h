#pragma once

#include <QList>
#include <QTableWidget>

#include "core/schema/TableDesign.h"

namespace qor::definition {

// The field rows of the table designer: name, type word (a combo of the designer's words),
// width (for "字符" only), key and required. The table's existing fields come first and
// cannot be changed; the rows added after them are the new fields.
class FieldDesignGrid : public QTableWidget {
  Q_OBJECT

 public:
  enum Column { NameColumn, TypeColumn, WidthColumn, KeyColumn, RequiredColumn };

  explicit FieldDesignGrid(QWidget* parent = nullptr);

  void addExistingField(const core::FieldDesign& field);
  // An empty "字符" row of width 20, made current with its name cell being edited.
  void addNewField();
  // Removes the current row when it is a new field.
  void removeCurrentNewField();
  bool currentRowIsNew() const;

  // The new rows as the user filled them, names trimmed.
  QList<core::FieldDesign> newFields() const;

 private:
  void setCheckCell(int row, int column, bool checked, Qt::ItemFlags flags);

  int existingRows_ = 0;
};

}  // namespace qor::definition
