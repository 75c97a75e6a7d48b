#pragma once

#include <QColor>
#include <QIdentityProxyModel>

namespace qor::grid {

// Paints the background of every other row (the odd record numbers: rows 0, 2, 4 ...).
class AlternateRowColors : public QIdentityProxyModel {
  Q_OBJECT
 public:
  AlternateRowColors(QColor oddRecordColor, QObject* parent = nullptr)
      : QIdentityProxyModel(parent), oddRecordColor_(oddRecordColor) {}

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (role == Qt::BackgroundRole && index.isValid() && index.row() % 2 == 0)
      return oddRecordColor_;
    return QIdentityProxyModel::data(index, role);
  }

 private:
  QColor oddRecordColor_;
};

}  // namespace qor::grid
