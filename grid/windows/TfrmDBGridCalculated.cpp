// The calculated columns of a grid window: the settings' CalcFieldCount columns after the
// table's own, each showing the text of its expression for the record of its row.
#include "grid/GridRecordsModel.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DataGrid.h"

namespace qor::grid {
namespace {

constexpr int kNamedColumnWidth = 70;

}  // namespace

void TfrmDBGrid::addCalculatedFields(data::Recordset& records) {
  calculatedColumns_.clear();
  const settings::IniFile& settings = *context_.settings;
  const int count = settings.readInteger(app_.title, QStringLiteral("CalcFieldCount"), 0);
  for (int n = 0; n < count; ++n) {
    const QString key = QStringLiteral("CalcField") + QString::number(n);
    const CalculatedColumn column = calculatedColumn(
        n, settings.readString(app_.title, key, QStringLiteral("计算") + QString::number(n + 1)));
    data::Field field;
    field.name = column.fieldName;
    field.kind = data::FieldKind::String;
    field.readOnly = true;
    field.displayLabel = column.caption;
    records.addCalculatedField(field);
    calculatedColumns_.append(column);
  }
}

void TfrmDBGrid::showCalculatedColumns(QList<int>& shownFields) {
  for (const CalculatedColumn& column : calculatedColumns_) {
    const int index = records_->fieldIndex(column.fieldName);
    if (index < 0) continue;
    data::Field& field = records_->field(index);
    field.visible = true;
    field.readOnly = true;
    field.displayLabel = column.caption;
    shownFields.append(index);
  }
}

void TfrmDBGrid::sizeCalculatedColumns() {
  for (int column = 0; column < model_->columnCount(); ++column) {
    const data::Field& field = records_->field(model_->fieldIndexOfColumn(column));
    for (const CalculatedColumn& calculated : calculatedColumns_)
      if (calculated.captionFromSetting && field.name == calculated.fieldName)
        grid_->setColumnWidth(column, kNamedColumnWidth);
  }
}

}  // namespace qor::grid
