#pragma once

#include <QList>
#include <QTableWidget>

#include "core/schema/TableDesign.h"

namespace qor::definition {

// The field rows of the table designer: name, type word (a combo of the designer's words),
// width (for "字符" only), key and required. The table's existing fields come first: only
// their names can be changed, and they can be removed; the rows added after them are the
// new fields.
class FieldDesignGrid : public QTableWidget {
  Q_OBJECT

 public:
  enum Column { NameColumn, TypeColumn, WidthColumn, KeyColumn, RequiredColumn };

  explicit FieldDesignGrid(QWidget* parent = nullptr);

  void addExistingField(const core::FieldDesign& field);
  // An empty "字符" row of width 20, made current with its name cell being edited.
  void addNewField();
  // Removes the current row; an existing field is remembered as dropped.
  void removeCurrentField();
  bool currentRowIsNew() const;
  // The name the current row had in the table; empty for a new field.
  QString currentExistingName() const;

  // The new rows as the user filled them, names trimmed; blank rows at the end are left out.
  QList<core::FieldDesign> newFields() const;
  // The existing fields given another name, and those removed.
  QList<core::FieldRename> renamedFields() const;
  QStringList droppedFields() const { return dropped_; }

 private:
  void setCheckCell(int row, int column, bool checked, Qt::ItemFlags flags);

  int existingRows_ = 0;
  QStringList dropped_;
};

}  // namespace qor::definition
