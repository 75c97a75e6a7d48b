#pragma once

#include <QDialog>
#include <memory>

#include "definition/DictionaryNodes.h"
#include "definition/windows/ActivityLogWriter.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
class RecordsetModel;
}  // namespace qor::data
namespace qor::ui {
class DataGrid;
class RecordBinder;
class RecordNavigator;
}  // namespace qor::ui

namespace qor::definition {

// "数据字典维护": the tree of applications, the dictionary rows of the chosen node in a grid,
// and an editing panel bound to the current row. A system user (level 0) may edit and
// delete through every node; other users only through an application's node.
class TfrmDict : public QDialog {
  Q_OBJECT

 public:
  TfrmDict(core::AppContext& context, ActivityLogWriter writeLog, QWidget* parent = nullptr);
  ~TfrmDict() override;

  // Builds the tree, opens the dictionary (offering to rebuild a missing one) and binds
  // the editing panel; writes the log entry of entering the dictionary.
  void FormCreate();

  // The dictionary rows the window shows (null before FormCreate).
  data::Recordset* records() const { return records_.get(); }

 private slots:
  void TreeView1DblClick(QTreeWidgetItem* item);
  void btnEditClick();
  void btnDeleteClick();
  void PrintClick();

 private:
  // TfrmDict.cpp
  void buildWidgets();
  QWidget* buildHeader();
  void buildMenu();
  void buildTree();
  bool openDictionary();
  void showGridColumns();
  void arrangeGridColumns(const data::RecordsetModel& model);
  void chooseNode(const DictionaryNode& node);
  // Makes the tree's node of that caption the current one.
  void selectTreeNode(const QString& text);
  void offerGeneration(const QString& appTitle);
  void fillTableList();
  bool confirmRowDelete();
  void log(const QString& kind, const QString& object);
  void allowChanges(bool allowed);

  // TfrmDictPanel.cpp
  QWidget* buildPanel();
  QWidget* buildFlags();
  QGroupBox* buildValueSource();
  QGroupBox* buildLookupGroup();
  QWidget* buildNumberAndEventGroups();
  void bindPanel();
  void bindNewerColumns();
  void newRecord();
  void applyRowRules();
  void showValueSource(int source);
  void FromTableChange(const QString& table);
  void checkDefaultValue();
  void MaxvalueExit();

  core::AppContext& context_;
  ActivityLogWriter writeLog_;
  std::shared_ptr<data::Recordset> records_;
  ui::RecordBinder* binder_ = nullptr;
  bool deletingCollection_ = false;

  QTreeWidget* tree_ = nullptr;
  QLabel* header_ = nullptr;
  QPushButton* editButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QAction* editAction_ = nullptr;
  QAction* deleteAction_ = nullptr;
  ui::RecordNavigator* navigator_ = nullptr;
  ui::DataGrid* grid_ = nullptr;
  QWidget* panel_ = nullptr;

  QLineEdit* fieldName_ = nullptr;
  QLineEdit* caption_ = nullptr;
  QLineEdit* defaultValue_ = nullptr;
  QLineEdit* gridTitle_ = nullptr;
  QCheckBox* sumFlag_ = nullptr;
  QCheckBox* averageFlag_ = nullptr;
  QCheckBox* countFooterFlag_ = nullptr;
  QCheckBox* readOnlyFlag_ = nullptr;
  QCheckBox* pickGridFlag_ = nullptr;
  QCheckBox* reminderFlag_ = nullptr;
  QButtonGroup* valueSource_ = nullptr;
  QGroupBox* customGroup_ = nullptr;
  QGroupBox* rangeGroup_ = nullptr;
  QGroupBox* lookupGroup_ = nullptr;
  QGroupBox* eventGroup_ = nullptr;
  QPlainTextEdit* valueList_ = nullptr;
  QLineEdit* minValue_ = nullptr;
  QLineEdit* maxValue_ = nullptr;
  QComboBox* lookupTable_ = nullptr;
  QComboBox* lookupField_ = nullptr;
  QComboBox* childField_ = nullptr;
  QLineEdit* lookupCondition_ = nullptr;
  QLineEdit* eventName_ = nullptr;
};

// Opens the dictionary editor modally.
void showDictionaryEditor(core::AppContext& context, const ActivityLogWriter& writeLog,
                          QWidget* parent);

}  // namespace qor::definition
