#pragma once

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QTabWidget;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class DataGrid;
class Prompter;
class RecordNavigator;
}  // namespace qor::ui

namespace qor::definition {

// "<title>-代码表维护": the look-up tables of an application's fields, one editable page per
// field, with a navigator over the page in front, its record count, and "Excel".
class TfrmCode : public QDialog {
  Q_OBJECT

 public:
  TfrmCode(data::Connection& connection, ui::Prompter& prompter, const QString& appTitle,
           QWidget* parent = nullptr);
  ~TfrmCode() override;

  // Builds one page per look-up field; a table that cannot be opened is shown and stops the
  // building, the pages built so far stay usable.
  void FormActivate();

  // The records of the page in front (null when there is no page).
  data::Recordset* currentRecords() const;

 private slots:
  void PageControl1Change(int page);
  void btnExcelClick();
  void btnPrintClick();

 private:
  struct Page;
  bool addPage(const QString& caption, const QString& table);
  bool confirmDelete();
  void showRecordCount();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  QString appTitle_;
  std::vector<std::unique_ptr<Page>> pageData_;
  QTabWidget* pages_ = nullptr;
  ui::RecordNavigator* navigator_ = nullptr;
  QLabel* recordCount_ = nullptr;
};

// Opens the code-table window modally.
void showCodeTableEditor(data::Connection& connection, ui::Prompter& prompter,
                         const QString& appTitle, QWidget* parent);

}  // namespace qor::definition
