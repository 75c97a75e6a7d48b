// The calculated columns of a grid window: the settings' CalcFieldCount columns after the
// table's own, each showing the text of its expression for the record of its row.
#include "grid/GridRecordsModel.h"
#include "grid/windows/TfrmDBGridParts.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DataGrid.h"

namespace qor::grid {
namespace {

constexpr int kNamedColumnWidth = 70;

}  // namespace

// The previous list is cleared, and CalcFieldCount is read from the application's section, with 0
// adding nothing. Each CalcFieldN key falls back to "计算" plus N+1, e.g. n = 0 reads CalcField0
// with default "计算1". Every column is added as a read-only string field.
void TfrmDBGrid::addCalculatedFields(data::Recordset& records) {
  d_->calculatedColumns.clear();
  const settings::IniFile& settings = *d_->context.settings;
  const int count = settings.readInteger(d_->app.title, QStringLiteral("CalcFieldCount"), 0);
  for (int n = 0; n < count; ++n) {
    const QString key = QStringLiteral("CalcField") + QString::number(n);
    const CalculatedColumn column = calculatedColumn(
        n,
        settings.readString(d_->app.title, key, QStringLiteral("计算") + QString::number(n + 1)));
    data::Field field;
    field.name = column.fieldName;
    field.kind = data::FieldKind::String;
    field.readOnly = true;
    field.displayLabel = column.caption;
    records.addCalculatedField(field);
    d_->calculatedColumns.append(column);
  }
}

void TfrmDBGrid::showCalculatedColumns(QList<int>& shownFields) {
  for (const CalculatedColumn& column : d_->calculatedColumns) {
    // A calculated field the recordset does not hold is skipped; the others are appended after the
    // fields already shown.
    const int index = d_->records->fieldIndex(column.fieldName);
    if (index < 0) continue;
    data::Field& field = d_->records->field(index);
    field.visible = true;
    field.readOnly = true;
    field.displayLabel = column.caption;
    shownFields.append(index);
  }
}

// Only columns whose caption came from the settings get the fixed width of 70; the others keep
// their fitted width.
void TfrmDBGrid::sizeCalculatedColumns() {
  for (int column = 0; column < d_->model->columnCount(); ++column) {
    const data::Field& field = d_->records->field(d_->model->fieldIndexOfColumn(column));
    for (const CalculatedColumn& calculated : d_->calculatedColumns)
      if (calculated.captionFromSetting && field.name == calculated.fieldName)
        d_->grid->setColumnWidth(column, kNamedColumnWidth);
  }
}

}  // namespace qor::grid
