// The part of a grid window its command contributions reach. Seen by the window's own
// sources only.
#pragma once

#include "grid/commands/GridSurface.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/ui/CommandErrors.h"

namespace qor::grid {

class TfrmDBGrid::Surface : public GridSurface {
 public:
  explicit Surface(TfrmDBGrid& window) : window_(window) {}

  core::AppContext& context() const override;
  QWidget& window() override { return window_; }
  ui::DataGrid& grid() const override;
  const core::CurrentApp& app() const override;
  QString table() const override;
  data::Recordset* records() const override;
  GridRecordsModel* model() const override;
  FieldCaption fieldCaption() const override;
  RecordRules* recordRules() const override;
  void runOnRecords(const std::function<void(data::Recordset&)>& command) override;
  void reopen() override { window_.openData(); }
  void showAgain() override;
  void showRow(int row) override;
  void openUrl(const QUrl& url) override;
  const ui::GridPrintTexts& printTexts() const override { return window_.printTexts(); }
  void commandsChanged() override { window_.updateCommands(); }
  BoundCondition windowCondition() const override;
  void showQueryRows(const BoundCondition& condition, const QString& order) override;
  void placePanel(QWidget* panel) override;

  // A column the engine reported, as the window's messages name it: the field's spelling
  // and its dictionary caption.
  ui::NamedField namedField(const QString& column) const;

 private:
  TfrmDBGrid& window_;
};

}  // namespace qor::grid
