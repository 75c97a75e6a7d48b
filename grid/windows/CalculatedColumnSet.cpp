#include "grid/windows/CalculatedColumnSet.h"

#include "grid/GridRecordsModel.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DataGrid.h"

namespace qor::grid {
namespace {

constexpr int kNamedColumnWidth = 70;

}  // namespace

void CalculatedColumnSet::addTo(data::Recordset& records, const settings::IniFile& settings,
                                const QString& appTitle) {
  columns_.clear();
  const int count = settings.readInteger(appTitle, QStringLiteral("CalcFieldCount"), 0);
  for (int n = 0; n < count; ++n) {
    const QString key = QStringLiteral("CalcField") + QString::number(n);
    const CalculatedColumn column = calculatedColumn(
        n, settings.readString(appTitle, key, QStringLiteral("计算") + QString::number(n + 1)));
    data::Field field;
    field.name = column.fieldName;
    field.kind = data::FieldKind::String;
    field.readOnly = true;
    field.displayLabel = column.caption;
    records.addCalculatedField(field);
    columns_.append(column);
  }
}

void CalculatedColumnSet::showIn(GridRecordsModel& model, const data::Recordset& records) const {
  QHash<int, QString> expressions;
  for (const CalculatedColumn& column : columns_)
    expressions.insert(records.fieldIndex(column.fieldName), column.expression);
  model.setCalculatedExpressions(expressions);
}

void CalculatedColumnSet::show(data::Recordset& records, QList<int>& shownFields) const {
  for (const CalculatedColumn& column : columns_) {
    const int index = records.fieldIndex(column.fieldName);
    if (index < 0) continue;
    data::Field& field = records.field(index);
    field.visible = true;
    field.readOnly = true;
    field.displayLabel = column.caption;
    shownFields.append(index);
  }
}

void CalculatedColumnSet::size(ui::DataGrid& grid, const GridRecordsModel& model,
                               const data::Recordset& records) const {
  for (int column = 0; column < model.columnCount(); ++column) {
    const data::Field& field = records.field(model.fieldIndexOfColumn(column));
    for (const CalculatedColumn& calculated : columns_)
      if (calculated.captionFromSetting && field.name == calculated.fieldName)
        grid.setColumnWidth(column, kNamedColumnWidth);
  }
}

}  // namespace qor::grid
