#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

#include "grid/DuplicateGroupRows.h"

class QLabel;
class QModelIndex;
class QPushButton;
class QTabWidget;

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}
namespace qor::ui {
class DataGrid;
}

namespace qor::grid {

class DuplicateFieldPage;

// Whether the dialog may change the table it checks.
enum class TableAccess { ReadOnly, Editable };

// "数据查重": the table on the page "数据表", its fields on "查重字段"; "查重" lists the groups
// of rows that hold the same values in the ticked fields on "查重结果", and a double click on
// a group shows its rows on "重复数据", where they can be edited and deleted unless the
// table is read-only. Captions come from the dictionary of the application.
class TfrmCheck : public QDialog {
  Q_OBJECT
 public:
  TfrmCheck(core::AppContext& context, const QString& table, const QString& appTitle,
            TableAccess access, QWidget* parent = nullptr);
  ~TfrmCheck() override;

  // Opens the table on the shared connection and offers its fields; a failure is shown and
  // leaves no table open.
  void openTable();

 private slots:
  void btnCheckClick();
  void grdResultDblClick(const QModelIndex& index);
  void btnDeleteClick();

 private:
  QWidget* buildTablePage();
  QWidget* buildResultPage();
  QWidget* buildDuplicatesPage();
  QString dictionaryCaption(const QString& field) const;
  void showRecords(ui::DataGrid& grid, const std::shared_ptr<data::Recordset>& records);
  void showTableCount();
  void closeGroupRows();

  core::AppContext& context_;
  const QString tableName_;
  const QString appTitle_;
  const TableAccess access_;
  QHash<QString, QString> captions_;  // field name -> dictionary caption
  QList<ComparedField> checkedFields_;

  std::shared_ptr<data::Recordset> table_;
  std::shared_ptr<data::Recordset> groups_;
  std::shared_ptr<data::Recordset> groupRows_;

  QTabWidget* pages_ = nullptr;
  DuplicateFieldPage* fieldPage_ = nullptr;
  QWidget* resultPage_ = nullptr;
  QWidget* duplicatesPage_ = nullptr;
  ui::DataGrid* tableGrid_ = nullptr;
  ui::DataGrid* resultGrid_ = nullptr;
  ui::DataGrid* duplicatesGrid_ = nullptr;
  QLabel* tableCount_ = nullptr;
  QLabel* groupCount_ = nullptr;
};

// Shows the dialog modally over `table`, captioned from the dictionary of `appTitle`.
void checkDuplicates(core::AppContext& context, const QString& table, const QString& appTitle,
                     TableAccess access, QWidget* parent = nullptr);

}  // namespace qor::grid
