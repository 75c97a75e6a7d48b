#pragma once

#include <QDialog>
#include <memory>

#include "definition/TableImport.h"
#include "platform/data/Connection.h"

class QCheckBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;

namespace qor::data {
class Recordset;
class RecordsetModel;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}

namespace qor::definition {

// "导入数据表": tables of Access databases, dBase tables and Excel workbooks copied into the
// library (TableImport.h). Page "数据源" takes the file (its path typed, or chosen through
// the standard file dialog), page "数据表" the table of a database or workbook; "开始" imports the
// chosen table under "生成的表名：", or with "所有数据表" every table under its own name. While the
// rows are copied the window shows how many and offers "取消(&C)", which stops the import of the
// table under way and leaves it unmade.
class TfrmImportTable : public QDialog {
  Q_OBJECT
 public:
  TfrmImportTable(data::Connection& library, ui::Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmImportTable() override;

  // Where the file dialog starts; the caller gives the program folder.
  void setFolder(const QString& folder);
  // At least one table was made (the caller rebuilds its table list).
  bool importedAny() const { return importedAny_; }

 private slots:
  void browseClick();
  void chooseFile(const QString& path);
  void chooseTable(const QString& table);
  void startClick();
  void showTableClick();

 private:
  void buildWidgets();
  void showPreview();
  // The source tables of the work list (without the library's metadata tables).
  QStringList sourceTables() const;
  // Imports one table, telling the user the outcome of a single import and of a cancel.
  TableImportResult importOne(const QString& sourceTable, const QString& target);
  // Shows the rows copied so far; false once the user asked to cancel.
  bool showRows(const QString& target, int rows);
  void showImporting(bool importing);

  data::Connection& library_;
  ui::Prompter& prompter_;
  data::Connection source_;
  QString sourceTable_;
  QString folder_;
  int filterIndex_ = 1;  // the file type chosen last in the dialog
  bool importedAny_ = false;
  bool cancelRequested_ = false;
  std::shared_ptr<data::Recordset> previewRows_;

  QTabWidget* pages_ = nullptr;
  QLineEdit* sourceFile_ = nullptr;
  QListWidget* tableList_ = nullptr;
  QLineEdit* targetName_ = nullptr;
  QCheckBox* copyRows_ = nullptr;
  QCheckBox* addKey_ = nullptr;
  QCheckBox* allTables_ = nullptr;
  QPushButton* showTable_ = nullptr;
  QTableView* preview_ = nullptr;
  data::RecordsetModel* previewModel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* rowsLabel_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace qor::definition
