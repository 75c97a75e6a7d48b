#pragma once

#include "platform/data/RecordsetModel.h"

namespace qor::grid {

// The rows of a grid window. A cell edit whose row another user changed since it was read
// is not thrown away: the record stays in Edit with the values typed, and rowChangedRefused
// lets the window ask whether to read the row as it now is.
class GridRecordsModel : public data::RecordsetModel {
  Q_OBJECT

 public:
  using RecordsetModel::RecordsetModel;

  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  void rowChangedRefused(const QString& message);
};

}  // namespace qor::grid
