#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "definition/TemplateKinds.h"

class QGroupBox;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}
namespace qor::ui {
class DataGrid;
class RecordBinder;
class RecordNavigator;
}  // namespace qor::ui

namespace qor::definition {

// Opens a template file with the desktop's program for it.
using TemplateFileOpener = std::function<void(const QString& path)>;

// "模板定义--WORD模板" / "模板定义--EXCEL模板": the Word and Excel templates of the applications
// (the tabs of PageControl2 switch registries), listed per application from the tree, and
// per template the mapping of the application's fields to bookmarks or columns. Users other
// than system users see only their own applications and their templates.
class TfrmTemplate : public QDialog {
  Q_OBJECT

 public:
  // Without an opener the desktop's services open the files.
  TfrmTemplate(core::AppContext& context, TemplateFileOpener openFile = {},
               QWidget* parent = nullptr);
  ~TfrmTemplate() override;

  // Builds the tree and opens the Word templates; a library without template tables is
  // offered them. False when the window has nothing to show.
  bool FormCreate();

  data::Recordset* templates() const { return templates_.get(); }
  // The mappings of the template shown on "模板属性" (null before 属性定义).
  data::Recordset* mappings() const { return mappings_.get(); }

  // Closing stores what is being edited (a failure is shown, the window closes).
  void done(int result) override;

 private slots:
  void TreeView1DblClick(QTreeWidgetItem* item);
  void PageControl2Change(int index);
  void DBGrid1DblClick();
  void btnAddClick();
  void btnDeleteClick();
  void btnSelectClick();
  void btnPropertyClick();
  void btnReturnClick();

 private:
  // TfrmTemplate.cpp
  QWidget* buildLeftPanel();
  QWidget* buildListPage();
  bool openRegistry(TemplateKind kind);
  bool openTemplates(const TemplateRegistry& registry);
  void showApplicationFilter();
  void newTemplate();
  bool confirmTemplateDelete();
  bool postPendingEdits();

  // TfrmTemplateMappings.cpp
  QWidget* buildMappingPage();
  void showMappings(int templateId);
  void newMapping();
  bool confirmMappingDelete();

  const TemplateRegistry& registry() const { return templateRegistry(kind_); }

  core::AppContext& context_;
  TemplateFileOpener openFile_;
  TemplateKind kind_ = TemplateKind::Word;
  QString appTitle_;  // the application chosen in the tree; empty for all
  QString appTable_;
  int mappedTemplate_ = 0;
  std::shared_ptr<data::Recordset> templates_;
  std::shared_ptr<data::Recordset> mappings_;
  ui::RecordBinder* excelBinder_ = nullptr;

  QTreeWidget* tree_ = nullptr;
  QTabBar* registryTabs_ = nullptr;
  QGroupBox* excelBox_ = nullptr;
  QTabWidget* pages_ = nullptr;
  ui::DataGrid* templateGrid_ = nullptr;
  QList<QPushButton*> applicationCommands_;
  ui::DataGrid* mappingGrid_ = nullptr;
  ui::RecordNavigator* navigator_ = nullptr;
};

// The main window's "模板定义(&M)..." command: the template window, maximised and modal.
void showTemplateDefinition(core::AppContext& context, const TemplateFileOpener& openFile = {},
                            QWidget* parent = nullptr);

}  // namespace qor::definition
