#pragma once

#include <QHeaderView>

class QTableView;

namespace qor::ui {

// The indicator column of a grid: a narrow row header, without row numbers, that marks
// the current row with a triangle.
class RowIndicatorHeader : public QHeaderView {
  Q_OBJECT

 public:
  // Installs itself as the vertical header of `grid`.
  explicit RowIndicatorHeader(QTableView& grid);

  // The grid hands each new selection model on to its headers.
  void setSelectionModel(QItemSelectionModel* selectionModel) override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  QTableView& grid_;
};

}  // namespace qor::ui
