#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QPrinter;

namespace qor::data {
class Connection;
class Recordset;
class RecordsetModel;
}  // namespace qor::data

namespace qor::report {
class LabelSheet;
}

namespace qor::ui {
class DataGrid;
class Prompter;
}  // namespace qor::ui

namespace qor::labeltool {

// The one window of qorlabel: the equipment register of the library file in `folder`,
// narrowed by category, department and state, sorted by title clicks, printed as labels
// through the report file and saved as an Excel workbook.
class TfrmBarCode : public QMainWindow {
  Q_OBJECT

 public:
  TfrmBarCode(const QString& folder, const QString& libraryPassword, ui::Prompter& prompter,
              QWidget* parent = nullptr);
  ~TfrmBarCode() override;

  // How an exported file is opened when the user says Yes (the desktop's default program
  // unless replaced, e.g. by a test).
  void setFileOpener(std::function<void(const QString& path)> opener);

  // Prints the listed rows as labels onto `printer` (a PDF printer gives a PDF file);
  // a missing or unusable report file shows the report warning and prints nothing.
  bool printLabels(QPrinter& printer);

  void btnQueryClick();
  void btnPrintClick();
  void btnExcelClick();
  void DBGridEh1TitleBtnClick(int column);

 private:
  void FormCreate();
  void buildWindow();
  bool openEquipment();
  void followCurrentRecord();
  void fillFilterLists();
  void showDataError(const QString& message);
  std::optional<QString> chosenValue(const QComboBox& list) const;
  // The labels of the listed rows, barcodes encoded; null after the report warning.
  std::shared_ptr<report::LabelSheet> prepareLabelSheet();

  QString folder_;
  QString libraryPassword_;
  ui::Prompter& prompter_;
  std::function<void(const QString&)> openFile_;
  std::unique_ptr<data::Connection> connection_;
  // Why the library could not be opened: the cause under every data error that follows.
  QString openFailure_;
  std::shared_ptr<data::Recordset> equipment_;
  data::RecordsetModel* model_ = nullptr;
  QComboBox* categoryList_ = nullptr;
  QComboBox* departmentList_ = nullptr;
  QComboBox* stateList_ = nullptr;
  ui::DataGrid* grid_ = nullptr;
};

}  // namespace qor::labeltool
