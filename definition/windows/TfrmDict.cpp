/*
 * The data-dictionary editor: a tree of nodes on the left and, on the right, a header, a grid and
 * an editing panel over one recordset of usys_dict. The constructor only builds widgets.
 * FormCreate then fills the tree, opens the table, lays out the grid columns and binds the panel,
 * which needs the opened recordset. Double-clicking a node saves any pending edit, filters the
 * rows to that node and uses allowChanges to decide whether the user may change them. Delete
 * removes every row of the node in one transaction, with deletingCollection_ suppressing the
 * per-row question. Entering, generating and deleting are logged through writeLog_ when one is
 * given.
 */
#include "definition/windows/TfrmDict.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/schema/TableRepair.h"
#include "definition/DictionaryGenerator.h"
#include "definition/windows/ColumnOrder.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/data/TransactionGuard.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordNavigator.h"

namespace qor::definition {
namespace {

// Caption of the message boxes.
const QString kCaption = QStringLiteral("系统提示");
// Window title, also used as the caption for errors reported through runCommand.
const QString kWindowCaption = QStringLiteral("数据字典维护");
// Appended to the object text of log entries.
const QString kLogObject = QStringLiteral("[数据字典]");

// The grid's columns: field and title; only the caption is typed into the grid.
struct GridColumn {
  const char* field;
  const char* title;
};
// Order of this list is the column order in the grid; fields missing from the table are skipped.
constexpr GridColumn kGridColumns[] = {{"EField", "字段名称"}, {"Type", "类型"},
                                       {"FieldSize", "大小"},  {"DefaultValue", "默认值"},
                                       {"Cfield", "中文名称"}, {"TableName", "窗体名称"}};
// The only grid column left writable; all other columns are set read-only.
constexpr const char* kEditableColumn = "Cfield";

}  // namespace

// records_ exists before buildWidgets because the navigator and the delete and new-record hooks
// refer to it, but it is opened only in FormCreate.
TfrmDict::TfrmDict(core::AppContext& context, ActivityLogWriter writeLog, QWidget* parent)
    : QDialog(parent), context_(context), writeLog_(std::move(writeLog)) {
  setObjectName(QStringLiteral("frmDict"));
  setWindowTitle(kWindowCaption);
  records_ = std::make_shared<data::Recordset>(*context_.connection);
  buildWidgets();
}

TfrmDict::~TfrmDict() = default;

void TfrmDict::buildWidgets() {
  tree_ = ui::named(new QTreeWidget(this), "TreeView1");
  tree_->setHeaderHidden(true);
  tree_->setToolTip(QStringLiteral("双击选择"));
  // Items are never edited in place; a double-click chooses the node instead.
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, &TfrmDict::TreeView1DblClick);

  grid_ = ui::named(new ui::DataGrid(this), "DBGrid1");
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);

  auto* right = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(buildHeader());
  rightLayout->addWidget(grid_, 1);
  // The panel is built by TfrmDictPanel.cpp; its controls are bound later in bindPanel.
  panel_ = buildPanel();
  rightLayout->addWidget(panel_);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(tree_);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  buildMenu();
  // buildMenu parents the menu bar to the dialog, which is found here by object name and placed as
  // the layout's menu bar.
  layout->setMenuBar(findChild<QMenuBar*>(QStringLiteral("MainMenu1")));
  resize(900, 640);

  // Per-row deletes ask confirmRowDelete; new rows get their start values from newRecord.
  records_->setBeforeDelete([this] { return confirmRowDelete(); });
  records_->setOnNewRecord([this] { newRecord(); });
}

QWidget* TfrmDict::buildHeader() {
  auto* panel = new QWidget(this);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  // The header starts on the all-rows node. Its tooltip holds the bare node text, which chooseNode
  // and btnDeleteClick reuse as the name of the node on show, while the label may carry a suffix.
  const QString allRows = allRowsNode().text;
  header_ = ui::named(new QLabel(QStringLiteral(" ") + allRows, panel), "Panel3");
  header_->setToolTip(allRows);
  editButton_ = ui::named(new QPushButton(QStringLiteral("编辑"), panel), "btnEdit");
  // The button is checkable but hidden. Its checked state, toggled from the menu, still decides
  // whether btnDeleteClick reads the rows again after a successful delete.
  editButton_->setCheckable(true);
  editButton_->hide();
  deleteButton_ = ui::named(new QPushButton(QStringLiteral("删除"), panel), "btnDelete");
  navigator_ =
      ui::named(new ui::RecordNavigator(*context_.prompter, kWindowCaption, panel), "DBNavigator1");
  navigator_->setRecordset(records_.get());
  row->addWidget(header_, 1);
  row->addWidget(editButton_);
  row->addWidget(deleteButton_);
  row->addWidget(navigator_);
  connect(editButton_, &QPushButton::clicked, this, &TfrmDict::btnEditClick);
  connect(deleteButton_, &QPushButton::clicked, this, &TfrmDict::btnDeleteClick);
  return panel;
}

void TfrmDict::buildMenu() {
  auto* menuBar = ui::named(new QMenuBar(this), "MainMenu1");
  QMenu* file = menuBar->addMenu(QStringLiteral("文件(&F)"));
  QAction* print = file->addAction(QStringLiteral("打印(&P)"), this, &TfrmDict::PrintClick);
  print->setObjectName(QStringLiteral("Print1"));
  // The menu entry flips the hidden button's check and then runs the same reload as the button.
  editAction_ = file->addAction(QStringLiteral("编辑(&E)"), this, [this] {
    editButton_->setChecked(!editButton_->isChecked());
    btnEditClick();
  });
  editAction_->setObjectName(QStringLiteral("Edit1"));
  deleteAction_ = file->addAction(QStringLiteral("删除(&D)"), this, &TfrmDict::btnDeleteClick);
  deleteAction_->setObjectName(QStringLiteral("Delete1"));
  QAction* exit = menuBar->addAction(QStringLiteral("退出(&E)"), this, &QDialog::accept);
  exit->setObjectName(QStringLiteral("Exit1"));
}

void TfrmDict::FormCreate() {
  // A tree that fails to build is reported, and the window still continues to open the dictionary.
  ui::runCommand(*context_.prompter, kWindowCaption, [this] { buildTree(); });
  // The window starts on the all-rows node, which only level-0 users may change.
  allowChanges(context_.user.level == 0);
  // Grid columns and the panel are set up only when the dictionary opened; the entry log is
  // written either way.
  if (openDictionary()) {
    showGridColumns();
    const data::RecordsetModel* model = ui::showRecordsInGrid(
        *grid_, records_,
        [this](const auto& move) { ui::runCommand(*context_.prompter, kWindowCaption, move); });
    // Needs the model returned by showRecordsInGrid, so it runs after it.
    arrangeGridColumns(*model);
    bindPanel();
  }
  log(QStringLiteral("进入"), QStringLiteral("数据字典"));
}

void TfrmDict::buildTree() {
  tree_->clear();
  // The two fixed nodes come first, then one node per application title.
  for (const DictionaryNode& node : {allRowsNode(), publicRowsNode()})
    tree_->addTopLevelItem(new QTreeWidgetItem(QStringList{node.text}));
  for (const QString& title : dictionaryApplicationTitles(*context_.connection))
    tree_->addTopLevelItem(new QTreeWidgetItem(QStringList{title}));
  tree_->expandAll();
}

// Returns true when usys_dict is open. Only a missing table leads to the rebuild offer; any other
// DataError is shown and gives false.
bool TfrmDict::openDictionary() {
  records_->setSql(QStringLiteral("select * from usys_dict"));
  try {
    records_->open();
    return true;
  } catch (const data::DataError& error) {
    if (!error.is(data::DataErrorKind::MissingTable)) {
      ui::showDataFailure(*context_.prompter, kWindowCaption, error.message());
      return false;
    }
  }
  if (context_.prompter->message(kCaption, QStringLiteral("数据字典文件不存在,重建吗"),
                                 ui::Icon::Error,
                                 ui::Button::Yes | ui::Button::No) != ui::Button::Yes)
    return false;
  // Rebuilds the table and then opens it again; the result is whether both steps succeeded.
  return ui::runCommand(*context_.prompter, kWindowCaption, [this] {
    core::repairTable(*context_.connection, QStringLiteral("usys_dict"));
    records_->open();
  });
}

void TfrmDict::showGridColumns() {
  // Hides every field, then shows and labels only the listed ones, so extra columns in usys_dict
  // stay out of the grid.
  for (int i = 0; i < records_->fieldCount(); ++i) records_->field(i).visible = false;
  for (const GridColumn& column : kGridColumns) {
    const int index = records_->fieldIndex(QLatin1String(column.field));
    if (index < 0) continue;
    records_->field(index).visible = true;
    records_->field(index).displayLabel = QString::fromUtf8(column.title);
  }
}

// The columns stand in the order of the list whatever the table's order, and only the
// caption is typed into the grid.
void TfrmDict::arrangeGridColumns(const data::RecordsetModel& model) {
  QStringList order;
  for (const GridColumn& column : kGridColumns) order.append(QLatin1String(column.field));
  showColumnsInOrder(*grid_, model, order);
  // Every grid column whose field is not Cfield becomes read-only.
  const int editable = records_->fieldIndex(QLatin1String(kEditableColumn));
  for (int column = 0; column < model.columnCount(); ++column)
    if (model.fieldIndexOfColumn(column) != editable)
      grid_->setColumnAccess(column, ui::ColumnAccess::ReadOnly);
}

// Rows shown through a fixed node are changed only by system users: the commands, the
// navigator, the grid and the panel all follow.
void TfrmDict::allowChanges(bool allowed) {
  editButton_->setEnabled(allowed);
  deleteButton_->setEnabled(allowed);
  editAction_->setEnabled(allowed);
  deleteAction_->setEnabled(allowed);
  records_->setReadOnly(!allowed);
  panel_->setEnabled(allowed);
  // Lets the navigator redraw its buttons for the new read-only state.
  navigator_->updateButtons();
}

void TfrmDict::TreeView1DblClick(QTreeWidgetItem* item) {
  if (!item) return;
  // The node is looked up by the item's caption.
  chooseNode(dictionaryNode(item->text(0)));
}

void TfrmDict::chooseNode(const DictionaryNode& node) {
  // The pending edit belongs to the node shown so far: when it cannot be saved, that node
  // stays, so the header and the commands keep naming the rows on show.
  if (records_->isOpen() && data::isEditing(records_->state()) &&
      !ui::runCommand(*context_.prompter, kWindowCaption, [this] { records_->post(); })) {
    // The tree goes back to the previous node, whose bare text the header tooltip still holds.
    selectTreeNode(header_->toolTip());
    return;
  }
  // Application nodes may be changed by anyone; the fixed nodes only by level 0, whose header then
  // carries no suffix.
  const bool mayChange = node.kind == DictionaryNodeKind::Application || context_.user.level == 0;
  header_->setText(QStringLiteral(" ") + node.text +
                   (mayChange ? QString() : QStringLiteral("[系统级用户才能定义]")));
  header_->setToolTip(node.text);
  selectTreeNode(node.text);
  allowChanges(mayChange);
  // Without an open dictionary the header and permissions still change, but no rows are filtered.
  if (!records_->isOpen()) return;
  ui::runCommand(*context_.prompter, kWindowCaption, [this, &node] {
    records_->setFilter(dictionaryFilter(node));
    // The all-rows node turns filtering off; every other node filters by dictionaryFilter.
    records_->setFiltered(node.kind != DictionaryNodeKind::AllRows);
    records_->first();
    // Only application nodes may offer to generate rows. The table list of the look-up combo is
    // refreshed for every node.
    if (node.kind == DictionaryNodeKind::Application) offerGeneration(node.text);
    fillTableList();
  });
  grid_->setFocus();
}

void TfrmDict::selectTreeNode(const QString& text) {
  const QList<QTreeWidgetItem*> items =
      tree_->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  if (!items.isEmpty()) tree_->setCurrentItem(items.first());
}

void TfrmDict::offerGeneration(const QString& appTitle) {
  // Runs only when the application has no dictionary rows yet.
  if (countDictionaryRows(*context_.connection, appTitle) > 0) return;
  if (context_.prompter->message(
          kCaption,
          QStringLiteral("数据字典中,不存在《") + appTitle + QStringLiteral("》的信息,要创建吗?"),
          ui::Icon::Information, ui::Button::Yes | ui::Button::No) != ui::Button::Yes)
    return;
  generateDictionaryRows(*context_.connection, appTitle);
  log(QStringLiteral("定义"), appTitle + kLogObject);
  // The rows were generated through the connection, not through records_, so they become visible
  // only after this requery.
  records_->requery();
  records_->first();
}

// Saves any pending edit, remembers the current row's id, reads the rows again and returns to that
// id. On an empty set, no id is remembered and no relocation is done.
void TfrmDict::btnEditClick() {
  if (!editButton_->isEnabled() || !records_->isOpen()) return;
  ui::runCommand(*context_.prompter, kWindowCaption, [this] {
    if (data::isEditing(records_->state())) records_->post();
    const QVariant current =
        records_->isEmpty() ? QVariant() : records_->value(QStringLiteral("id"));
    records_->requery();
    if (current.isValid()) records_->locate(QStringLiteral("id"), current);
  });
}

void TfrmDict::btnDeleteClick() {
  if (!deleteButton_->isEnabled() || !records_->isOpen()) return;
  // The header tooltip names the node whose rows are about to be deleted; it is also used in the
  // log entry.
  const QString hint = header_->toolTip();
  if (!context_.prompter->confirm(
          kCaption, QStringLiteral("是否确定要删除[") + hint + QStringLiteral("]的数据集合?")))
    return;
  // While set, confirmRowDelete answers yes without asking, so one confirmation covers all rows.
  // It is cleared whatever the outcome.
  deletingCollection_ = true;
  const bool deleted = ui::runCommand(*context_.prompter, kWindowCaption, [this] {
    // A pending edit is dropped and the rows are reread, so the deletes act on what the library
    // currently holds for this node.
    if (data::isEditing(records_->state())) records_->cancel();
    records_->requery();
    data::TransactionGuard transaction(*context_.connection);
    // Controls are disabled during the loop; the catch enables them again before rethrowing, so
    // the grid is not left frozen after a failure.
    records_->disableControls();
    try {
      records_->first();
      while (!records_->isEmpty()) records_->remove();
    } catch (...) {
      records_->enableControls();
      throw;
    }
    records_->enableControls();
    // Commit is reached only when every remove succeeded.
    transaction.commit();
  });
  deletingCollection_ = false;
  // Rows of a failed delete are still in the library: read them again either way.
  if (!deleted || !editButton_->isChecked())
    ui::runCommand(*context_.prompter, kWindowCaption, [this] { records_->requery(); });
  // Only a successful delete is logged, under the node name captured before the delete.
  if (deleted) log(QStringLiteral("删除"), hint + kLogObject);
}

bool TfrmDict::confirmRowDelete() {
  // During a collection delete, every row is accepted without a question.
  if (deletingCollection_) return true;
  return context_.prompter->message(kCaption, QStringLiteral("确定要删除这条数据吗?"),
                                    ui::Icon::Question,
                                    ui::Button::Yes | ui::Button::No) == ui::Button::Yes;
}

void TfrmDict::PrintClick() {
  ui::GridPrinter printer(*grid_);
  // Centre footer text; the placeholder is filled with the page number by the printer.
  printer.texts.footer.centre = QStringLiteral("第&[page]页");
  printer.preview(this);
}

void TfrmDict::log(const QString& kind, const QString& object) {
  // Without a writer nothing is logged. A writer that fails is reported through runCommand rather
  // than breaking the caller.
  if (writeLog_)
    ui::runCommand(*context_.prompter, kWindowCaption, [&] { writeLog_(kind, object); });
}

void showDictionaryEditor(core::AppContext& context, const ActivityLogWriter& writeLog,
                          QWidget* parent) {
  // Stack dialog; FormCreate runs before exec so the tree and rows are ready when it shows.
  TfrmDict window(context, writeLog, parent);
  window.FormCreate();
  window.exec();
}

}  // namespace qor::definition
