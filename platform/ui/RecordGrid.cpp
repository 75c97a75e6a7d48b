#include "platform/ui/RecordGrid.h"

#include <QItemSelectionModel>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"

namespace qor::ui {

data::RecordsetModel* showRecordsInGrid(DataGrid& grid, std::shared_ptr<data::Recordset> records,
                                        const MoveRunner& runMove) {
  auto* model = new data::RecordsetModel(std::move(records), &grid);
  grid.setModel(model);
  DataGrid* view = &grid;
  const auto showRecord = [view, model](int row) {
    if (row < 0) return;
    const int column = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
    view->setCurrentIndex(model->index(row, column));
  };
  QObject::connect(model, &data::RecordsetModel::currentRowChanged, view, showRecord);
  QObject::connect(model, &data::RecordsetModel::modelReset, view,
                   [showRecord, model] { showRecord(model->recordset().recNo() - 1); });
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                   [model, runMove, showRecord](const QModelIndex& current) {
                     data::Recordset& rs = model->recordset();
                     if (!current.isValid() || current.row() + 1 == rs.recNo()) return;
                     runMove([&] { rs.setRecNo(current.row() + 1); });
                     // A row that could not be left stays the current one.
                     if (rs.recNo() != current.row() + 1) showRecord(rs.recNo() - 1);
                   });
  showRecord(model->recordset().recNo() - 1);
  return model;
}

}  // namespace qor::ui
