/*
 * Lists the template records of the Word or Excel registry for the applications in a tree, and
 * hosts the mapping page defined in TfrmTemplateMappings.cpp. FormCreate fills the tree from
 * templateApplications and then opens the Word registry through openRegistry. openTemplates
 * replaces templates_ with a freshly opened recordset, reapplies the application filter, and
 * rebinds the grid and, for Excel, the group box edits. Double-clicking a tree node sets appTitle_
 * and appTable_. These filter the list and are written into new records by newTemplate. Pending
 * edits of both recordsets are posted before the application, the registry or the page changes,
 * and on close.
 */
#include "definition/windows/TfrmTemplate.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/sql/LibrarySql.h"
#include "definition/ProgramFolderPath.h"
#include "definition/TemplateApplications.h"
#include "definition/TemplateTables.h"
#include "definition/windows/TitledColumns.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordBinder.h"

namespace qor::definition {
namespace {

const QString kCaption = QStringLiteral("系统提示");
const QString kAllTemplates = QStringLiteral("全部模板");
// Each application's tree item keeps its table name under this role; TreeView1DblClick reads it
// back into appTable_.
constexpr int kTableRole = Qt::UserRole;

void openWithDesktop(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace

TfrmTemplate::TfrmTemplate(core::AppContext& context, TemplateFileOpener openFile, QWidget* parent)
    : QDialog(parent),
      context_(context),
      openFile_(openFile ? std::move(openFile) : openWithDesktop) {
  setObjectName(QStringLiteral("frmTemplate"));
  setWindowTitle(registry().caption);
  setWindowState(windowState() | Qt::WindowMaximized);
  pages_ = ui::named(new QTabWidget(this), "PageControl1");
  pages_->addTab(buildListPage(), QStringLiteral("模板列表"));
  pages_->addTab(buildMappingPage(), QStringLiteral("模板属性"));
  // The mapping tab stays disabled until 属性定义 opens a template's mappings.
  pages_->setTabEnabled(1, false);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(buildLeftPanel());
  splitter->addWidget(pages_);
  splitter->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  resize(900, 600);
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    // Moving to the list tab in any way goes through btnReturnClick, which posts pending mapping
    // edits and disables the mapping tab again.
    if (page == 0) btnReturnClick();
  });
}

TfrmTemplate::~TfrmTemplate() = default;

QWidget* TfrmTemplate::buildLeftPanel() {
  auto* panel = new QWidget(this);
  tree_ = ui::named(new QTreeWidget(panel), "TreeView1");
  tree_->setHeaderHidden(true);
  tree_->setToolTip(QStringLiteral("双击选择"));
  tree_->setExpandsOnDoubleClick(false);  // a double click chooses a node
  registryTabs_ = ui::named(new QTabBar(panel), "PageControl2");
  registryTabs_->addTab(QStringLiteral("Word模板"));
  registryTabs_->addTab(QStringLiteral("Excel模板"));
  excelBox_ = ui::named(new QGroupBox(panel), "GroupBox1");
  auto* excelForm = new QFormLayout(excelBox_);
  // The object names of these edits double as field names: openTemplates binds each edit to the
  // field named by its objectName.
  excelForm->addRow(QStringLiteral("起始行"), ui::named(new QLineEdit(excelBox_), "firstrow"));
  excelForm->addRow(QStringLiteral("Sheet名称"), ui::named(new QLineEdit(excelBox_), "Sheetname"));
  excelForm->addRow(QStringLiteral("报表名称"), ui::named(new QLineEdit(excelBox_), "reportname"));
  // Shown only while the Excel registry is open.
  excelBox_->hide();
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_, 1);
  layout->addWidget(registryTabs_);
  layout->addWidget(excelBox_);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, &TfrmTemplate::TreeView1DblClick);
  connect(registryTabs_, &QTabBar::currentChanged, this, &TfrmTemplate::PageControl2Change);
  return panel;
}

QWidget* TfrmTemplate::buildListPage() {
  auto* page = ui::named(new QWidget(this), "TabSheet1");
  templateGrid_ = ui::named(new ui::DataGrid(page), "DBGrid1");
  templateGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  templateGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  templateGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(templateGrid_, &QAbstractItemView::doubleClicked, this, &TfrmTemplate::DBGrid1DblClick);
  // One entry per command button: object name, caption and click slot.
  const struct {
    const char* name;
    const char* caption;
    void (TfrmTemplate::*click)();
  } commands[] = {{"btnAdd", "添加记录", &TfrmTemplate::btnAddClick},
                  {"btnDelete", "删除记录", &TfrmTemplate::btnDeleteClick},
                  {"btnSelect", "选择模板", &TfrmTemplate::btnSelectClick},
                  {"btnProperty", "属性定义", &TfrmTemplate::btnPropertyClick}};
  auto* row = new QHBoxLayout;
  for (const auto& command : commands) {
    auto* button =
        ui::named(new QPushButton(QString::fromUtf8(command.caption), page), command.name);
    // Each command starts disabled; TreeView1DblClick enables them once an application node is
    // chosen.
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this, command.click);
    applicationCommands_.append(button);
    row->addWidget(button);
  }
  row->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(templateGrid_, 1);
  layout->addLayout(row);
  return page;
}

bool TfrmTemplate::FormCreate() {
  tree_->clear();
  // The root node carries no table data, and double-clicking it clears the application filter.
  auto* root = new QTreeWidgetItem(QStringList{kAllTemplates});
  tree_->addTopLevelItem(root);
  // A failure to load the applications is shown and leaves only the root node; the Word registry
  // is still opened.
  ui::runCommand(*context_.prompter, windowTitle(), [&] {
    for (const TemplateApplication& application :
         templateApplications(*context_.connection, context_.user)) {
      auto* item = new QTreeWidgetItem(root, QStringList{application.title});
      item->setData(0, kTableRole, application.table);
    }
  });
  tree_->expandAll();
  // The result tells showTemplateDefinition whether to show the window at all.
  return openRegistry(TemplateKind::Word);
}

// A registry table the library lacks is a library made before templates existed.
bool TfrmTemplate::openRegistry(TemplateKind kind) {
  const TemplateRegistry& wanted = templateRegistry(kind);
  try {
    return openTemplates(wanted);
  } catch (const data::DataError& error) {
    // Only a missing table leads on to the offer of creating the template tables; any other data
    // error is shown and the registry stays unopened.
    if (!error.is(data::DataErrorKind::MissingTable)) {
      ui::showDataFailure(*context_.prompter, wanted.caption, error);
      return false;
    }
  }
  // Only an explicit Yes goes on to create the tables.
  if (context_.prompter->message(QStringLiteral("系统信息"),
                                 QStringLiteral("你使用的可能是升级版，确定要使用模板定义功能吗"),
                                 ui::Icon::Question,
                                 ui::Button::Yes | ui::Button::No) != ui::Button::Yes)
    return false;
  bool opened = false;
  // Creating the tables and reopening run as one command; a failure is shown and opened stays
  // false.
  ui::runCommand(*context_.prompter, wanted.caption, [&] {
    createMissingTemplateTables(*context_.connection);
    opened = openTemplates(wanted);
  });
  return opened;
}

bool TfrmTemplate::openTemplates(const TemplateRegistry& wanted) {
  // The new recordset is opened before templates_ or kind_ change, so an open that throws leaves
  // the previous registry in place.
  auto records = std::make_shared<data::Recordset>(*context_.connection);
  const TemplateListStatement statement = templateListStatement(wanted, context_.user);
  records->setSql(statement.sql, statement.params);
  records->open();
  // New records are filled by newTemplate, and deletes ask confirmTemplateDelete first.
  records->setOnNewRecord([this] { newTemplate(); });
  records->setBeforeDelete([this] { return confirmTemplateDelete(); });
  kind_ = wanted.kind;
  templates_ = records;
  // The chosen application's filter carries over when the registry changes.
  showApplicationFilter();
  setWindowTitle(wanted.caption);
  showTitledColumns(
      *templateGrid_, templates_,
      {{QStringLiteral("AppName"), QStringLiteral("窗体名称")},
       {wanted.fileColumn, QStringLiteral("模板名称")}},
      [this](const auto& move) { ui::runCommand(*context_.prompter, windowTitle(), move); });
  // The binder is rebuilt on every open so its edits follow the current recordset; the Word
  // registry gets none.
  delete excelBinder_;
  excelBinder_ = nullptr;
  excelBox_->setVisible(kind_ == TemplateKind::Excel);
  if (kind_ == TemplateKind::Excel) {
    excelBinder_ = new ui::RecordBinder(*templates_, *context_.prompter, this);
    for (auto* edit : excelBox_->findChildren<QLineEdit*>())
      excelBinder_->bind(edit, edit->objectName());
    excelBinder_->refresh();
  }
  return true;
}

// The chosen application's templates, or all the user may see.
void TfrmTemplate::showApplicationFilter() {
  // An empty title means no filter. Otherwise the filter is AppName= followed by core::textLiteral
  // of the title.
  templates_->setFilter(
      appTitle_.isEmpty() ? QString() : QStringLiteral("AppName=") + core::textLiteral(appTitle_));
  templates_->setFiltered(!appTitle_.isEmpty());
  // Moves to the first record, so the current row lies inside the filtered set.
  templates_->first();
}

bool TfrmTemplate::postPendingEdits() {
  return ui::runCommand(*context_.prompter, windowTitle(), [this] {
    // Only open recordsets in an editing state are posted. mappings_ is null until 属性定义 and is
    // then skipped. A false result from runCommand makes the callers cancel their switch.
    for (data::Recordset* records : {templates_.get(), mappings_.get()})
      if (records && records->isOpen() && data::isEditing(records->state())) records->post();
  });
}

void TfrmTemplate::done(int result) {
  postPendingEdits();
  QDialog::done(result);
}

void TfrmTemplate::TreeView1DblClick(QTreeWidgetItem* item) {
  // If posting fails, the previous application stays chosen.
  if (!item || !templates_ || !postPendingEdits()) return;
  // Only the root has no parent; every child node is an application.
  const bool application = item->parent() != nullptr;
  appTitle_ = application ? item->text(0) : QString();
  appTable_ = application ? item->data(0, kTableRole).toString() : QString();
  if (application)
    for (QPushButton* button : applicationCommands_) button->setEnabled(true);
  // If the mapping page is showing, this switch runs btnReturnClick through the currentChanged
  // connection.
  pages_->setCurrentIndex(0);
  ui::runCommand(*context_.prompter, windowTitle(), [this] { showApplicationFilter(); });
}

void TfrmTemplate::PageControl2Change(int index) {
  // Tab 0 is Word and tab 1 is Excel. Nothing happens for the registry already open, or before
  // FormCreate has opened one.
  const TemplateKind kind = index == 0 ? TemplateKind::Word : TemplateKind::Excel;
  if (kind == kind_ || !templates_) return;
  if (!postPendingEdits() || !openRegistry(kind)) {
    // The tab bar goes back to the open registry's tab, and the blocker keeps that change from
    // calling this slot again.
    const QSignalBlocker quiet(registryTabs_);
    registryTabs_->setCurrentIndex(kind_ == TemplateKind::Word ? 0 : 1);
    return;
  }
  pages_->setCurrentIndex(0);
}

void TfrmTemplate::DBGrid1DblClick() {
  if (!templates_ || templates_->isEmpty()) return;
  if (!context_.prompter->confirm(kCaption, QStringLiteral("确认打开当前选择的模板文件吗？")))
    return;
  // The stored file name is resolved against the user's program folder, the counterpart of
  // storedProgramPath in btnSelectClick.
  const QString path = resolvedProgramPath(templates_->value(registry().fileColumn).toString(),
                                           context_.user.programFolder);
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    context_.prompter->warn(kCaption, QStringLiteral("未指定模板文件或模板文件没找到!"));
    return;
  }
  // Goes through openFile_, so a caller can supply its own opener instead of the desktop.
  openFile_(path);
}

void TfrmTemplate::btnAddClick() {
  // Adding needs a chosen application because newTemplate copies AppName and TableName from it.
  if (appTitle_.isEmpty()) {
    context_.prompter->warn(kCaption, QStringLiteral("请选择窗体名称！"));
    return;
  }
  ui::runCommand(*context_.prompter, windowTitle(), [this] {
    // A pending edit is posted first. append then runs newTemplate through the new-record hook,
    // and the new record is posted at once with those values.
    if (data::isEditing(templates_->state())) templates_->post();
    templates_->append();
    templates_->post();
  });
}

void TfrmTemplate::newTemplate() {
  templates_->setValue(QStringLiteral("AppName"), appTitle_);
  templates_->setValue(QStringLiteral("TableName"), appTable_);
  if (kind_ != TemplateKind::Excel) return;
  // Excel templates start at row 2 of sheet "sheet1", with a placeholder report name for the user
  // to replace.
  templates_->setValue(QStringLiteral("Firstrow"), 2);
  templates_->setValue(QStringLiteral("sheetname"), QStringLiteral("sheet1"));
  templates_->setValue(QStringLiteral("reportname"), QStringLiteral("[输入报表名称]"));
}

void TfrmTemplate::btnDeleteClick() {
  // On an empty list nothing happens; otherwise remove asks through the before-delete hook set in
  // openTemplates.
  if (templates_->isEmpty()) return;
  ui::runCommand(*context_.prompter, windowTitle(), [this] { templates_->remove(); });
}

bool TfrmTemplate::confirmTemplateDelete() {
  return context_.prompter->message(kCaption, QStringLiteral("确定要删除这条数据吗?"),
                                    ui::Icon::Question,
                                    ui::Button::Yes | ui::Button::No) == ui::Button::Yes;
}

void TfrmTemplate::btnSelectClick() {
  if (templates_->isEmpty()) return;
  // The file dialog starts in the program folder and uses the registry's filter; a cancel gives an
  // empty result and changes nothing.
  const auto file = context_.prompter->openFile(QStringLiteral("选择模板"),
                                                context_.user.programFolder, registry().fileFilter);
  if (!file) return;
  ui::runCommand(*context_.prompter, windowTitle(), [this, &file] {
    // edit is called only when the record is not already being edited.
    if (!data::isEditing(templates_->state())) templates_->edit();
    templates_->setValue(registry().fileColumn,
                         storedProgramPath(file->path, context_.user.programFolder));
    templates_->post();
  });
}

void showTemplateDefinition(core::AppContext& context, const TemplateFileOpener& openFile,
                            QWidget* parent) {
  TfrmTemplate window(context, openFile, parent);
  // When FormCreate fails, for example because the user declined to create the template tables,
  // the window is never shown.
  if (!window.FormCreate()) return;
  window.exec();
}

}  // namespace qor::definition
