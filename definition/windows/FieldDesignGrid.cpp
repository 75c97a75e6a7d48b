/*
 * Keeps the table designer's rows in two blocks, existing fields on top and new fields below,
 * split at the count existingRows_. Existing rows hold their table name in a hidden item role, so
 * renames are found by comparing it with the edited text. Removed existing fields are collected in
 * dropped_. New rows carry a type combo and a width spin box as cell widgets, which newFields
 * reads back.
 */
#include "definition/windows/FieldDesignGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSpinBox>

namespace qor::definition {

namespace {

constexpr int kDefaultWidth = 20;
const Qt::ItemFlags kFixedFlags = Qt::ItemIsEnabled;
// The name an existing field has in the table.
constexpr int kTableNameRole = Qt::UserRole;
const Qt::ItemFlags kEditableFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
const Qt::ItemFlags kCheckableFlags =
    Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;

// Width spin box for a new row, from 1 to the core's largest character width, starting at 20.
QSpinBox* widthBox(QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(1, core::kMaxCharacterWidth);
  box->setValue(kDefaultWidth);
  return box;
}

}  // namespace

// Five columns and no rows. Single row selection makes currentRow the only row the remove and
// query methods act on.
FieldDesignGrid::FieldDesignGrid(QWidget* parent) : QTableWidget(0, 5, parent) {
  setHorizontalHeaderLabels({QStringLiteral("字段名称"), QStringLiteral("类型"),
                             QStringLiteral("宽度"), QStringLiteral("关键字"),
                             QStringLiteral("必填")});
  horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void FieldDesignGrid::addExistingField(const core::FieldDesign& field) {
  // Inserting at the existing-row count rather than at the end keeps existing fields above any new
  // rows already added.
  const int row = existingRows_++;
  insertRow(row);
  // A width of 0 or less shows an empty cell.
  const QString width = field.width > 0 ? QString::number(field.width) : QString();
  const QStringList texts = {field.name, field.typeWord, width};
  for (int column = NameColumn; column <= WidthColumn; ++column) {
    auto* item = new QTableWidgetItem(texts.at(column));
    // Only the name of an existing field is editable; its type and width are fixed text.
    item->setFlags(column == NameColumn ? kEditableFlags : kFixedFlags);
    setItem(row, column, item);
  }
  item(row, NameColumn)->setData(kTableNameRole, field.name);
  setCheckCell(row, KeyColumn, field.key, kFixedFlags);
  setCheckCell(row, RequiredColumn, field.required, kFixedFlags);
}

void FieldDesignGrid::addNewField() {
  const int row = rowCount();
  insertRow(row);
  auto* name = new QTableWidgetItem;
  name->setFlags(kEditableFlags);
  setItem(row, NameColumn, name);
  auto* type = new QComboBox(this);
  type->addItems(core::designTypeWords());
  setCellWidget(row, TypeColumn, type);
  QSpinBox* width = widthBox(this);
  setCellWidget(row, WidthColumn, width);
  // The width box follows the chosen type, enabled only while that type takes a width.
  connect(type, &QComboBox::currentTextChanged, width,
          [width](const QString& word) { width->setEnabled(core::typeTakesWidth(word)); });
  setCheckCell(row, KeyColumn, false, kCheckableFlags);
  setCheckCell(row, RequiredColumn, false, kCheckableFlags);
  setCurrentCell(row, NameColumn);
  editItem(name);
}

void FieldDesignGrid::removeCurrentField() {
  const int row = currentRow();
  if (row < 0) return;
  if (!currentRowIsNew()) {
    // Reads the name while the current row is still the one being removed. Lowering existingRows_
    // keeps the split between the two blocks right after the row goes.
    dropped_ << currentExistingName();
    --existingRows_;
  }
  removeRow(row);
}

bool FieldDesignGrid::currentRowIsNew() const { return currentRow() >= existingRows_; }

QString FieldDesignGrid::currentExistingName() const {
  return currentRowIsNew() ? QString()
                           : item(currentRow(), NameColumn)->data(kTableNameRole).toString();
}

QList<core::FieldRename> FieldDesignGrid::renamedFields() const {
  QList<core::FieldRename> renamed;
  for (int row = 0; row < existingRows_; ++row) {
    const QTableWidgetItem* name = item(row, NameColumn);
    const QString from = name->data(kTableNameRole).toString();
    // Both sides are trimmed, so added spaces alone do not count as a rename.
    if (name->text().trimmed() != from) renamed.append({from, name->text().trimmed()});
  }
  return renamed;
}

QList<core::FieldDesign> FieldDesignGrid::newFields() const {
  QList<core::FieldDesign> fields;
  // Rows from existingRows_ on are the new fields, read from their items and cell widgets.
  for (int row = existingRows_; row < rowCount(); ++row) {
    core::FieldDesign field;
    field.name = item(row, NameColumn)->text().trimmed();
    field.typeWord = static_cast<QComboBox*>(cellWidget(row, TypeColumn))->currentText();
    // A type without a width keeps FieldDesign's default width.
    if (core::typeTakesWidth(field.typeWord))
      field.width = static_cast<QSpinBox*>(cellWidget(row, WidthColumn))->value();
    field.key = item(row, KeyColumn)->checkState() == Qt::Checked;
    field.required = item(row, RequiredColumn)->checkState() == Qt::Checked;
    fields.append(field);
  }
  // The blank row offered for typing the next field is not a field.
  while (!fields.isEmpty() && fields.last().name.isEmpty()) fields.removeLast();
  // Only trailing blank names are dropped: names X, blank, blank give X alone, while blank, Y
  // gives both rows.
  return fields;
}

// Check cells are items without text. Existing fields get fixed flags, so their key and required
// marks cannot be toggled.
void FieldDesignGrid::setCheckCell(int row, int column, bool checked, Qt::ItemFlags flags) {
  auto* item = new QTableWidgetItem;
  item->setFlags(flags);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  setItem(row, column, item);
}

}  // namespace qor::definition
