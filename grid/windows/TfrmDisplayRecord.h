#pragma once

#include <QDialog>
#include <memory>

class QPushButton;

namespace qor::data {
class Recordset;
}
namespace qor::ui {
class DataGrid;
}

namespace qor::grid {

// "选择": the records of a query in a read-only grid; "选中" (or a double click) leaves the
// query on the selected record for the caller to read.
class TfrmDisplayRecord : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDisplayRecord(std::shared_ptr<data::Recordset> records, QWidget* parent = nullptr);

 private slots:
  void btnSelectClick();

 private:
  void showCurrentRecord();

  std::shared_ptr<data::Recordset> records_;
  ui::DataGrid* recordGrid_ = nullptr;
  QPushButton* selectButton_ = nullptr;
};

// Shows the dialog modally; the caller then uses the query's current record.
void chooseRecord(std::shared_ptr<data::Recordset> records, QWidget* parent = nullptr);

}  // namespace qor::grid
