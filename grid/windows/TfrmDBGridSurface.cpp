#include "grid/windows/TfrmDBGridSurface.h"

#include <QVBoxLayout>

#include "grid/windows/TfrmDBGridParts.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"

namespace qor::grid {

core::AppContext& TfrmDBGrid::Surface::context() const { return window_.d_->context; }

ui::DataGrid& TfrmDBGrid::Surface::grid() const { return *window_.d_->grid; }

const core::CurrentApp& TfrmDBGrid::Surface::app() const { return window_.d_->app; }

QString TfrmDBGrid::Surface::table() const { return window_.d_->table; }

data::Recordset* TfrmDBGrid::Surface::records() const { return window_.d_->records.get(); }

GridRecordsModel* TfrmDBGrid::Surface::model() const { return window_.d_->model; }

RecordRules* TfrmDBGrid::Surface::recordRules() const { return window_.d_->recordRules.get(); }

void TfrmDBGrid::Surface::runOnRecords(const std::function<void(data::Recordset&)>& command) {
  data::Recordset* records = this->records();
  if (!records || !grid().closeCellEditor(ui::DataGrid::TypedText::Keep)) return;
  ui::runCommand(
      *context().prompter, window_.windowTitle(), [&] { command(*records); },
      [this](const QString& column) { return namedField(column); });
}

void TfrmDBGrid::Surface::showAgain() {
  const Parts& shown = *window_.d_;
  window_.showApplication(shown.table, shown.app.title, shown.fullFilter);
}

BoundCondition TfrmDBGrid::Surface::windowCondition() const {
  return groupTreeCondition(*context().connection, window_.d_->fullFilter, window_.d_->restriction);
}

void TfrmDBGrid::Surface::showQueryRows(const BoundCondition& condition, const QString& order) {
  window_.d_->queryCondition = condition;
  window_.d_->queryOrder = order;
  window_.openData();
}

void TfrmDBGrid::Surface::placePanel(QWidget* panel) {
  panel->setParent(&window_);
  window_.d_->gridArea->insertWidget(0, panel);
}

void TfrmDBGrid::Surface::showRow(int row) { window_.showCell(row, window_.firstShownColumn()); }

void TfrmDBGrid::Surface::openUrl(const QUrl& url) { window_.d_->host.openUrl(url); }

FieldCaption TfrmDBGrid::Surface::fieldCaption() const {
  return dictionaryCaption(*context().connection, context().state.libraryKind(), app().title);
}

// Asked while a failure is being shown: a caption that cannot be read leaves the name.
ui::NamedField TfrmDBGrid::Surface::namedField(const QString& column) const {
  const data::Recordset* records = this->records();
  const int field = records ? records->fieldIndex(column) : -1;
  const QString name = field < 0 ? column : records->field(field).name;
  QString caption;
  try {
    caption = fieldCaption()(name);
  } catch (const data::DataError&) {
  }
  return {name, caption.isEmpty() ? name : caption};
}

}  // namespace qor::grid
