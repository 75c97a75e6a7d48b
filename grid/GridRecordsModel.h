#pragma once

#include <QHash>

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
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // A cell's text is being written: the records move to its row meanwhile, which is no
  // move of the user's.
  bool isWriting() const { return writing_; }

  // The calculated fields whose text is computed from these expressions when shown.
  void setCalculatedExpressions(const QHash<int, QString>& expressionsByField);

 signals:
  void rowChangedRefused(const QString& message);

 private:
  QHash<int, QString> calculatedExpressions_;
  bool writing_ = false;
};

}  // namespace qor::grid
