#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class DataGrid;
class Prompter;
class RecordBinder;
class RecordNavigator;
}  // namespace qor::ui

namespace qor::definition {

// The application a relation window defines details for.
struct RelationMaster {
  QString title;
  int appId = 0;          // usys_system.id
  QString programFolder;  // a detail file chosen under it is stored relative to it
};

// "主子表关联定义": the detail sections of one application (usys_mastdetail rows), at most
// ten, each linking one or two fields of the master table to fields of a detail table.
class TfrmRelation : public QDialog {
  Q_OBJECT

 public:
  TfrmRelation(data::Connection& connection, ui::Prompter& prompter, RelationMaster master,
               QWidget* parent = nullptr);
  ~TfrmRelation() override;

  // Opens the application's details and fills the lists of tables and fields.
  void FormCreate();

  data::Recordset* records() const { return records_.get(); }

 private slots:
  void SecondTableChange(const QString& table);
  void btnBrowseClick();

 private:
  QWidget* buildDefinitionPage();
  QWidget* buildListPage();
  QComboBox* fieldCombo(const char* name);
  void fillTableList();
  bool beforeInsert();
  void newDetail();
  bool beforePost();
  bool confirmDelete();
  void showDetailCount();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  RelationMaster master_;
  std::shared_ptr<data::Recordset> records_;
  ui::RecordBinder* binder_ = nullptr;

  QTabWidget* pages_ = nullptr;
  QLineEdit* titleEdit_ = nullptr;
  QComboBox* secondTable_ = nullptr;
  QPushButton* browse_ = nullptr;
  QComboBox* masterField1_ = nullptr;
  QComboBox* masterField2_ = nullptr;
  QComboBox* detailField1_ = nullptr;
  QComboBox* detailField2_ = nullptr;
  ui::DataGrid* grid_ = nullptr;
  ui::RecordNavigator* navigator_ = nullptr;
  QLabel* status_ = nullptr;
};

// Opens the relation window of the application modally.
void showRelationEditor(data::Connection& connection, ui::Prompter& prompter,
                        const RelationMaster& master, QWidget* parent);

}  // namespace qor::definition
