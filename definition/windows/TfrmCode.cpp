/*
 * A modal dialog for maintaining an application's look-up tables, one editable grid tab per table.
 * FormActivate reads the page list, and addPage opens each table into a recordset shown in a
 * DataGrid tab. Tab i and pageData_[i] always describe the same page, so the tab index is enough
 * to find a page's recordset and grid. Bringing a tab to the front requeries it unless it is being
 * edited, points the navigator at it and refreshes the record-count label. Print and Excel act
 * only on the page in front.
 */
#include "definition/windows/TfrmCode.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "definition/CodeTables.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/office/RecordsetTable.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordNavigator.h"
#include "platform/ui/TDBExpress.h"

namespace qor::definition {
namespace {

// Caption of every message box this window raises.
const QString kCaption = QStringLiteral("系统提示");

}  // namespace

// One tab's data. The recordset is held by shared_ptr because it is also handed to
// showRecordsInGrid, while the grid is a child of the tab widget, so a Page only points at it.
struct TfrmCode::Page {
  std::shared_ptr<data::Recordset> records;
  ui::DataGrid* grid = nullptr;
};

// Only builds the widgets; no table is read until FormActivate runs.
TfrmCode::TfrmCode(data::Connection& connection, ui::Prompter& prompter, const QString& appTitle,
                   QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter), appTitle_(appTitle) {
  setObjectName(QStringLiteral("frmCode"));
  setWindowTitle(appTitle + QStringLiteral("-代码表维护"));
  auto* tools = ui::named(new QToolBar(this), "ToolBar1");
  QAction* close = tools->addAction(QStringLiteral("关闭"), this, &QDialog::accept);
  close->setObjectName(QStringLiteral("btnClose"));
  tools->addAction(QStringLiteral("打印"), this, &TfrmCode::btnPrintClick)
      ->setObjectName(QStringLiteral("btnPrint"));
  tools->addAction(QStringLiteral("Excel"), this, &TfrmCode::btnExcelClick)
      ->setObjectName(QStringLiteral("btnExcel"));
  // The window title is set before this line, so the navigator's error caption already carries the
  // application title.
  navigator_ = ui::named(new ui::RecordNavigator(prompter_, windowTitle(), this), "DBNavigator1");
  navigator_->setToolTip(QStringLiteral("数据管理"));
  tools->addWidget(navigator_);
  pages_ = ui::named(new QTabWidget(this), "PageControl1");
  auto* status = ui::named(new QStatusBar(this), "StatusBar1");
  // The label takes stretch 1 so the count fills the status bar.
  recordCount_ = new QLabel(status);
  status->addWidget(recordCount_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(tools);
  layout->addWidget(pages_, 1);
  layout->addWidget(status);
  resize(560, 420);
  // Connected here, but FormActivate blocks this signal while it adds tabs.
  connect(pages_, &QTabWidget::currentChanged, this, &TfrmCode::PageControl1Change);
}

TfrmCode::~TfrmCode() = default;

// If reading the page list fails, runCommand reports the error and the dialog opens with no tabs.
void TfrmCode::FormActivate() {
  QList<CodeTablePage> tables;
  if (!ui::runCommand(prompter_, windowTitle(),
                      [&] { tables = readCodeTablePages(connection_, appTitle_); }))
    return;
  // Adding the first tab would emit currentChanged and requery in the middle of building. With the
  // signal blocked, PageControl1Change runs exactly once, below, for whichever tab ends up in
  // front.
  const QSignalBlocker quiet(pages_);
  for (const CodeTablePage& table : tables)
    if (!addPage(table.field, table.table)) break;
  // With no tabs, currentIndex is -1: the navigator gets null and the count label is cleared.
  PageControl1Change(pages_->currentIndex());
}

// Returns false, after showing the error, when the table cannot be opened; nothing is added to the
// tabs or to pageData_ in that case.
bool TfrmCode::addPage(const QString& caption, const QString& table) {
  auto page = std::make_unique<Page>();
  page->records = std::make_shared<data::Recordset>(connection_);
  // The table name is quoted through the connection's dialect, so names that need quoting still
  // form a valid select.
  page->records->setSql(QStringLiteral("select * from ") + connection_.dialect().quote(table));
  try {
    page->records->open();
  } catch (const data::DataError& error) {
    prompter_.message(kCaption, QStringLiteral("打开数据表") + table + QStringLiteral("错误!"),
                      ui::Icon::Warning, ui::Button::Ok, error.message());
    return false;
  }
  // Deleting a row through the grid or navigator first asks confirmDelete; a No answer stops the
  // delete.
  page->records->setBeforeDelete([this] { return confirmDelete(); });
  // Any of these signals, from any page, re-shows the count. showRecordCount always reads the page
  // in front, so a signal from a page in the background only repeats the current count.
  for (auto signal :
       {&data::Recordset::afterPost, &data::Recordset::afterDelete, &data::Recordset::rowsReset})
    connect(page->records.get(), signal, this, &TfrmCode::showRecordCount);
  page->grid = new ui::DataGrid(pages_);
  // Numbered before push_back, so the third page added gets the name DBGrid3.
  page->grid->setObjectName(QStringLiteral("DBGrid") + QString::number(pageData_.size() + 1));
  // Cursor moves made through the grid go through runCommand, so a failing move is reported
  // instead of escaping.
  ui::showRecordsInGrid(*page->grid, page->records, [this](const auto& move) {
    ui::runCommand(prompter_, windowTitle(), move);
  });
  pages_->addTab(page->grid, caption);
  // Pushed right after addTab so that the tab index and the pageData_ index stay equal.
  pageData_.push_back(std::move(page));
  return true;
}

// Null when no tab is in front (index -1) or the index is outside pageData_.
data::Recordset* TfrmCode::currentRecords() const {
  const int index = pages_->currentIndex();
  return index >= 0 && index < int(pageData_.size()) ? pageData_[index]->records.get() : nullptr;
}

void TfrmCode::PageControl1Change(int) {
  data::Recordset* records = currentRecords();
  // Pages over one table show each other's changes once they come to the front.
  if (records && !data::isEditing(records->state()))
    ui::runCommand(prompter_, windowTitle(), [records] { records->requery(); });
  // The navigator follows the page in front; it gets null when there is none.
  navigator_->setRecordset(records);
  showRecordCount();
}

void TfrmCode::showRecordCount() {
  const data::Recordset* records = currentRecords();
  // With no page the label is empty rather than showing 0.
  recordCount_->setText(records ? QString::number(records->recordCount()) : QString());
}

// True only when the user answers Yes.
bool TfrmCode::confirmDelete() {
  return prompter_.message(kCaption, QStringLiteral("确定要删除这条数据吗?"), ui::Icon::Question,
                           ui::Button::Yes | ui::Button::No) == ui::Button::Yes;
}

// The grid of the page in front through the grid report printer, with no rules or page numbers.
void TfrmCode::btnPrintClick() {
  const int index = pages_->currentIndex();
  // No page, nothing to print.
  if (index < 0) return;
  ui::TDBExpress report(this, prompter_);
  report.setActiveDbGrid(pageData_[index]->grid);
  report.titleFont = QFont(QStringLiteral("宋体"), 16);
  // Clears every report option.
  report.options = {};
  report.preview();
}

// The navigator's data source as a workbook: the field names over the records, every value
// a text cell so the spreadsheet program keeps codes such as "01" as they are.
void TfrmCode::btnExcelClick() {
  const int index = pages_->currentIndex();
  if (index < 0) return;
  // The user confirms before the save dialog opens; cancelling either prompt writes nothing.
  if (!prompter_.confirm(kCaption, QStringLiteral("确定要保存数据到Excel吗?"))) return;
  const auto file =
      prompter_.saveFile(QStringLiteral("保存"), QString(),
                         QStringLiteral("Excel文件(*.xlsx)|*.xlsx"), 1, QStringLiteral("xlsx"));
  // An empty result means the save dialog was cancelled.
  if (!file) return;
  QString warning;
  try {
    // Returns a warning text, which is empty when there is nothing to report. A DataError ends the
    // export with an error box instead.
    warning = office::writeRecordsetWorkbook(*pageData_[index]->records, file->path,
                                             office::XlsxCells::TextOnly);
  } catch (const data::DataError& error) {
    prompter_.message(kCaption, QStringLiteral("保存Excel文件失败!"), ui::Icon::Error,
                      ui::Button::Ok, error.message());
    return;
  }
  // The warning is shown only after the workbook has been written.
  if (!warning.isEmpty()) prompter_.warn(kCaption, warning);
}

// The dialog lives on the stack. FormActivate runs before exec, so the tabs already exist when the
// window appears.
void showCodeTableEditor(data::Connection& connection, ui::Prompter& prompter,
                         const QString& appTitle, QWidget* parent) {
  TfrmCode window(connection, prompter, appTitle, parent);
  window.FormActivate();
  window.exec();
}

}  // namespace qor::definition
