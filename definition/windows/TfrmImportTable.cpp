/*
 * A dialog that copies tables from an external data file into the library connection. A path,
 * typed or browsed, goes to `chooseFile`, which opens `source_` with the connection string from
 * `importSourceFile`. If that result names a table, it is picked at once; otherwise the non-system
 * tables are listed and a click picks one through `chooseTable`. `startClick` imports either the
 * picked table or every listed table through `importOne`, which calls `importTable` with a
 * callback to confirm overwriting and one to report rows. The row callback pumps events so the
 * Cancel button can set `cancelRequested_` mid-import. The preview model and its recordset are
 * replaced whenever the source or table changes.
 */
#include "definition/windows/TfrmImportTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/schema/SystemTables.h"
#include "definition/ImportSourceFile.h"
#include "definition/TableImport.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

namespace qor::definition {

namespace {

const QString kCaption = QStringLiteral("系统提示");
// Dialog heights with and without the preview pane; `showTableClick` switches between them.
constexpr int kHeightWithPreview = 525;
constexpr int kHeightWithoutPreview = 373;

// The file dialog's filters. Access 2007 files and Excel 2007 workbooks are read as well as
// the older ones.
const QString kFileFilter = QStringLiteral(
    "Access(*.mdb;*.accdb)|*.mdb;*.accdb|XBase dbf (*.dbf)|*.dbf|Paradox db (*.db)|*.db|"
    "Excel(*.xls;*.xlsx)|*.xls;*.xlsx");

// Wraps a table name in double quotes for the message texts.
QString quotedName(const QString& table) { return u'"' + table + u'"'; }

}  // namespace

TfrmImportTable::TfrmImportTable(data::Connection& library, ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), library_(library), prompter_(prompter) {
  setObjectName(QStringLiteral("frmImportTable"));
  setWindowTitle(QStringLiteral("导入数据表"));
  buildWidgets();
  // The dialog opens with the preview hidden, so it uses the shorter height.
  resize(560, kHeightWithoutPreview);
}

TfrmImportTable::~TfrmImportTable() = default;

void TfrmImportTable::buildWidgets() {
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  layout->addWidget(pages_);

  // The file is typed (Enter opens it) or chosen with the standard file dialog.
  auto* sourcePage = new QWidget(pages_);
  auto* sourceLayout = new QHBoxLayout(sourcePage);
  sourceFile_ = new QLineEdit(sourcePage);
  sourceFile_->setObjectName(QStringLiteral("sourceFile"));
  sourceFile_->setPlaceholderText(QStringLiteral("输入数据文件的路径，或点击“浏览...”选择"));
  auto* browse = new QPushButton(QStringLiteral("浏览..."), sourcePage);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  sourceLayout->addWidget(sourceFile_, 1);
  sourceLayout->addWidget(browse);
  sourceLayout->setAlignment(Qt::AlignTop);
  pages_->addTab(sourcePage, QStringLiteral("数据源"));

  tableList_ = new QListWidget(pages_);
  tableList_->setObjectName(QStringLiteral("tableList"));
  pages_->addTab(tableList_, QStringLiteral("数据表"));

  auto* targetRow = new QFormLayout;
  targetName_ = new QLineEdit(this);
  targetName_->setObjectName(QStringLiteral("targetName"));
  targetRow->addRow(QStringLiteral("生成的表名："), targetName_);
  layout->addLayout(targetRow);

  auto* options = new QHBoxLayout;
  copyRows_ = new QCheckBox(QStringLiteral("复制数据内容"), this);
  copyRows_->setObjectName(QStringLiteral("copyRows"));
  // Row copying is on by default; unchecked, only the table is created.
  copyRows_->setChecked(true);
  // A key column is always added to a source without an auto-number.
  addKey_ = new QCheckBox(QStringLiteral("无ID自动建立"), this);
  addKey_->setObjectName(QStringLiteral("addKey"));
  addKey_->setChecked(true);
  addKey_->setEnabled(false);
  allTables_ = new QCheckBox(QStringLiteral("所有数据表"), this);
  allTables_->setObjectName(QStringLiteral("allTables"));
  showTable_ = new QPushButton(QStringLiteral("显示数据表"), this);
  showTable_->setObjectName(QStringLiteral("showTable"));
  for (QWidget* option :
       std::initializer_list<QWidget*>{copyRows_, addKey_, allTables_, showTable_})
    options->addWidget(option);
  layout->addLayout(options);

  preview_ = new QTableView(this);
  preview_->setObjectName(QStringLiteral("preview"));
  // The preview, progress bar, row label and Cancel button stay hidden until needed;
  // `showImporting` toggles the last three.
  preview_->setVisible(false);
  layout->addWidget(preview_);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setVisible(false);
  layout->addWidget(progress_);
  rowsLabel_ = new QLabel(this);
  rowsLabel_->setObjectName(QStringLiteral("lblRows"));
  rowsLabel_->setVisible(false);
  layout->addWidget(rowsLabel_);
  cancel_ = new QPushButton(QStringLiteral("取消(&C)"), this);
  cancel_->setObjectName(QStringLiteral("btnCancel"));
  cancel_->setVisible(false);
  layout->addWidget(cancel_, 0, Qt::AlignRight);

  auto* buttons = new QDialogButtonBox(this);
  start_ = buttons->addButton(QStringLiteral("开始"), QDialogButtonBox::ActionRole);
  start_->setObjectName(QStringLiteral("btnStart"));
  QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("btnClose"));
  layout->addWidget(buttons);
  // Enter in the path box opens the file and nothing else.
  for (QPushButton* button : {browse, start_, close, showTable_}) button->setAutoDefault(false);

  connect(browse, &QPushButton::clicked, this, &TfrmImportTable::browseClick);
  connect(sourceFile_, &QLineEdit::returnPressed, this, [this] {
    // A path that is empty after trimming is ignored.
    if (!sourceFile_->text().trimmed().isEmpty()) chooseFile(sourceFile_->text().trimmed());
  });
  connect(tableList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { chooseTable(item->text()); });
  connect(start_, &QPushButton::clicked, this, &TfrmImportTable::startClick);
  // Only raises a flag; the running import sees it through the return value of `showRows` at its
  // next row report.
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(showTable_, &QPushButton::clicked, this, &TfrmImportTable::showTableClick);
}

void TfrmImportTable::setFolder(const QString& folder) { folder_ = folder; }

// The last folder and filter index are remembered so the next file dialog reopens where the user
// left off.
void TfrmImportTable::browseClick() {
  const auto choice =
      prompter_.openFile(QStringLiteral("选择数据文件"), folder_, kFileFilter, filterIndex_);
  if (!choice) return;
  filterIndex_ = choice->filterIndex;
  chooseFile(choice->path);
}

void TfrmImportTable::chooseFile(const QString& path) {
  sourceFile_->setText(path);
  folder_ = QFileInfo(path).absolutePath();
  const ImportSourceFile file = importSourceFile(path);
  // The shown rows belong to the source about to be closed.
  preview_->setModel(nullptr);
  // The view is detached first, so the old model can be released through the event loop without
  // being shown again.
  if (previewModel_) previewModel_->deleteLater();
  previewModel_ = nullptr;
  previewRows_.reset();
  sourceTable_.clear();
  tableList_->clear();
  // If opening fails, the error is shown and the dialog is left with an empty table list and no
  // picked table.
  try {
    const ui::WaitCursor wait;
    source_.open(file.connectionString);
  } catch (const data::DataError& error) {
    prompter_.error(kCaption, error.message());
    return;
  }
  // When the source file result names a table, the table step is skipped and its target name is
  // used directly.
  if (!file.table.isEmpty()) {
    targetName_->setText(file.targetName);
    sourceTable_ = file.table;
    showPreview();
    return;
  }
  tableList_->addItems(sourceTables());
  // Switches to the table-list tab so the user can pick a table.
  pages_->setCurrentIndex(1);
}

void TfrmImportTable::chooseTable(const QString& table) {
  sourceTable_ = table;
  targetName_->setText(importTargetName(table));
  showPreview();
}

QStringList TfrmImportTable::sourceTables() const {
  // A closed source gives an empty list; system tables are filtered out either way.
  return core::withoutSystemTables(source_.isOpen() ? source_.tables() : QStringList());
}

void TfrmImportTable::showTableClick() {
  const bool show = !preview_->isVisible();
  preview_->setVisible(show);
  showTable_->setText(show ? QStringLiteral("不显示数据表") : QStringLiteral("显示数据表"));
  // Rows are only read while the preview is visible, so showing it triggers a load of the current
  // table.
  resize(width(), show ? kHeightWithPreview : kHeightWithoutPreview);
  showPreview();
}

void TfrmImportTable::showPreview() {
  // Nothing is queried while the preview is hidden, no table is picked, or the source is closed.
  if (!preview_->isVisible() || sourceTable_.isEmpty() || !source_.isOpen()) return;
  ui::runCommand(prompter_, windowTitle(), [this] {
    previewRows_ = data::openRecordset(
        source_, QStringLiteral("select * from ") + source_.dialect().quote(sourceTable_));
    // The new model is installed before the old one is scheduled for deletion, so the view never
    // refers to a released model.
    auto* model = new data::RecordsetModel(previewRows_, this);
    preview_->setModel(model);
    if (previewModel_) previewModel_->deleteLater();
    previewModel_ = model;
  });
}

// Returning false after Cancel tells `importTable` to stop. `processEvents` is what lets the
// Cancel click arrive during a synchronous import.
bool TfrmImportTable::showRows(const QString& target, int rows) {
  rowsLabel_->setText(QStringLiteral("正在导入 %1 ... 已复制 %2 条记录").arg(target).arg(rows));
  QApplication::processEvents();
  return !cancelRequested_;
}

void TfrmImportTable::showImporting(bool importing) {
  // The cancel flag is reset at both the start and the end of an import, so a stale click never
  // stops the next one.
  cancelRequested_ = false;
  start_->setEnabled(!importing);
  cancel_->setVisible(importing);
  rowsLabel_->setVisible(importing);
  progress_->setVisible(importing);
}

TableImportResult TfrmImportTable::importOne(const QString& sourceTable, const QString& target) {
  // The copy mode comes from the checkbox when each table starts.
  const ImportRows rows = copyRows_->isChecked() ? ImportRows::Copy : ImportRows::TableOnly;
  const TableImportResult result = importTable(
      source_, sourceTable, library_, target, rows,
      [this](const QString& name) {
        // Asked when the target table already exists; only Yes lets `importTable` drop and rebuild
        // it.
        return prompter_.message(QStringLiteral("系统提示！"),
                                 QStringLiteral("数据表") + quotedName(name) +
                                     QStringLiteral("已存在，确认要删除重建吗?"),
                                 ui::Icon::Question,
                                 ui::Button::Yes | ui::Button::No) == ui::Button::Yes;
      },
      [this, target](int copied) { return showRows(target, copied); });
  if (result.cancelled)
    prompter_.inform(kCaption, QStringLiteral("导入已取消，数据表") + quotedName(target) +
                                   QStringLiteral("没有建立。"));
  // After a failed or cancelled import, `importedAny_` is left unchanged.
  if (!result.imported) return result;
  importedAny_ = true;
  // In all-tables mode, per-table success messages are suppressed; `startClick` reports one total
  // instead.
  if (allTables_->isChecked()) return result;
  prompter_.inform(
      kCaption, rows == ImportRows::Copy
                    ? QStringLiteral("数据表") + quotedName(target) +
                          QStringLiteral("导入成功,导入记录") + QString::number(result.rows) + u'!'
                    : QStringLiteral("数据表") + quotedName(target) + QStringLiteral("导入成功!"));
  return result;
}

void TfrmImportTable::startClick() {
  const bool all = allTables_->isChecked();
  // A single import needs an open source, a picked table and a non-blank target name; otherwise
  // the click does nothing.
  if (!source_.isOpen() ||
      (!all && (targetName_->text().trimmed().isEmpty() || sourceTable_.isEmpty())))
    return;
  showImporting(true);
  ui::runCommand(prompter_, windowTitle(), [&] {
    const ui::WaitCursor wait;
    if (!all) {
      // Equal bounds of zero turn the bar into a busy indicator.
      progress_->setRange(0, 0);  // the rows of one table are counted in the label
      importOne(sourceTable_, importTargetName(targetName_->text().trimmed()));
      return;
    }
    const QStringList tables = sourceTables();
    // The target box is set to the first table's generated name for display.
    if (!tables.isEmpty()) targetName_->setText(importTargetName(tables.first()));
    // Progress counts tables. For example, with 3 tables the range is 0 to 3, and the value moves
    // up by one after each table, whether or not it was imported.
    progress_->setRange(0, int(tables.size()));
    progress_->setValue(0);
    int imported = 0;
    for (const QString& table : tables) {
      const TableImportResult result = importOne(table, importTargetName(table));
      // A cancel ends the loop at once and skips the summary message.
      if (result.cancelled) return;
      if (result.imported) ++imported;
      progress_->setValue(progress_->value() + 1);
    }
    prompter_.inform(kCaption, QStringLiteral("共导入数据表") + QString::number(imported) +
                                   QStringLiteral("个!"));
  });
  showImporting(false);  // also when an import failed half-way
}

}  // namespace qor::definition
