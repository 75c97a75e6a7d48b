#include "grid/GridRecordsModel.h"

#include <QScopedValueRollback>

#include "grid/CalculatedColumns.h"

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

namespace qor::grid {

bool GridRecordsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const QScopedValueRollback<bool> writing(writing_, true);
  data::Recordset& records = recordset();
  const int field = fieldIndexOfColumn(index.column());
  // A record already being edited keeps the model's own way: values now, post on leaving.
  if (!index.isValid() || field < 0 || role != Qt::EditRole || isEditing(records.state()))
    return RecordsetModel::setData(index, value, role);
  if (holdsValue(index.row(), field, value)) return true;
  if (!records.gotoBookmark(records.bookmarkAt(index.row()))) return false;
  try {
    records.edit();
    if (records.state() != data::RecordState::Edit) return false;
    records.setValue(field, value);
    records.post();
    return records.state() == data::RecordState::Browse;
  } catch (const data::DataError& error) {
    if (error.is(data::DataErrorKind::RowChanged)) {
      emit rowChangedRefused(error.message());
      return false;
    }
    records.cancel();
    emit writeFailed(error);
    return false;
  }
}

QVariant GridRecordsModel::data(const QModelIndex& index, int role) const {
  const int field = fieldIndexOfColumn(index.column());
  const auto expression = calculatedExpressions_.constFind(field);
  if (!index.isValid() || role != Qt::DisplayRole || expression == calculatedExpressions_.cend())
    return RecordsetModel::data(index, role);
  const data::Recordset& records = recordset();
  const int row = index.row();
  return calculatedText(*expression, row + 1,
                        [&records, row](const QString& name) -> std::optional<QVariant> {
                          const int column = records.fieldIndex(name);
                          if (column < 0 || records.field(column).calculated) return std::nullopt;
                          return records.valueAt(row, column);
                        });
}

void GridRecordsModel::setCalculatedExpressions(const QHash<int, QString>& expressionsByField) {
  calculatedExpressions_ = expressionsByField;
}

}  // namespace qor::grid
