#include "grid/windows/TfrmCheck.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dictionary/CaptionServices.h"
#include "core/library/AppContext.h"
#include "grid/DuplicateGroups.h"
#include "grid/windows/DuplicateFieldPage.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {

namespace {

QWidget* pageOf(QWidget* content, QLayout* commands, const char* name) {
  auto* page = ui::named(new QWidget, name);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(content);
  if (commands) layout->addLayout(commands);
  return page;
}

}  // namespace

TfrmCheck::TfrmCheck(core::AppContext& context, const QString& table, const QString& appTitle,
                     TableAccess access, QWidget* parent)
    : QDialog(parent), context_(context), tableName_(table), appTitle_(appTitle), access_(access) {
  setObjectName(QStringLiteral("frmCheck"));
  setWindowTitle(QStringLiteral("数据查重"));
  pages_ = ui::named(new QTabWidget(this), "pgcCheck");
  fieldPage_ = ui::named(new DuplicateFieldPage, "tsFields");
  pages_->addTab(buildTablePage(), QStringLiteral("数据表"));
  pages_->addTab(fieldPage_, QStringLiteral("查重字段"));
  pages_->addTab(buildResultPage(), QStringLiteral("查重结果"));
  pages_->addTab(buildDuplicatesPage(), QStringLiteral("重复数据"));
  pages_->setTabVisible(pages_->indexOf(duplicatesPage_), false);

  auto* checkButton = ui::named(new QPushButton(QStringLiteral("查重"), this), "btnCheck");
  auto* closeButton = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");
  auto* status = ui::named(new QStatusBar(this), "StatusBar1");
  tableCount_ = ui::named(new QLabel(QStringLiteral("数据表1:"), status), "pnlTableCount");
  groupCount_ = ui::named(new QLabel(QStringLiteral("查重结果:"), status), "pnlResultCount");
  status->addWidget(tableCount_, 1);
  status->addWidget(groupCount_, 1);
  status->setSizeGripEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(ui::buttonRow({checkButton, closeButton}));
  layout->addWidget(status);
  resize(720, 480);

  connect(checkButton, &QPushButton::clicked, this, &TfrmCheck::btnCheckClick);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCheck::~TfrmCheck() = default;

QWidget* TfrmCheck::buildTablePage() {
  tableGrid_ = ui::named(new ui::DataGrid, "grdTable");
  if (access_ == TableAccess::ReadOnly)
    tableGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return pageOf(tableGrid_, nullptr, "tsTable");
}

QWidget* TfrmCheck::buildResultPage() {
  resultGrid_ = ui::named(new ui::DataGrid, "grdResult");
  resultGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  resultGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  connect(resultGrid_, &QAbstractItemView::doubleClicked, this, &TfrmCheck::grdResultDblClick);
  resultPage_ = pageOf(resultGrid_, nullptr, "tsResult");
  return resultPage_;
}

QWidget* TfrmCheck::buildDuplicatesPage() {
  duplicatesGrid_ = ui::named(new ui::DataGrid, "grdDuplicates");
  auto* deleteButton = ui::named(new QPushButton(QStringLiteral("删除")), "btnDelete");
  if (access_ == TableAccess::ReadOnly) {
    duplicatesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    deleteButton->setEnabled(false);
  }
  connect(deleteButton, &QPushButton::clicked, this, &TfrmCheck::btnDeleteClick);
  duplicatesPage_ = pageOf(duplicatesGrid_, ui::buttonRow({deleteButton}), "tsDuplicates");
  return duplicatesPage_;
}

// The caption rule of the dictionary, and the field's own name where a library has no
// dictionary to read.
QString TfrmCheck::dictionaryCaption(const QString& field) const {
  const QString caption =
      core::GetFieldCaption(*context_.connection, context_.state.libraryKind(), appTitle_, field);
  return caption.isEmpty() ? field : caption;
}

void TfrmCheck::openTable() {
  data::Connection& connection = *context_.connection;
  auto table = std::make_shared<data::Recordset>(connection);
  table->setSql(QStringLiteral("select * from ") + connection.dialect().quote(tableName_));
  // A large table shows its first rows at once; the record count follows the rest.
  table->setLoadInBackground(true);
  table->setReadOnly(access_ == TableAccess::ReadOnly);
  QList<OfferedCheckField> offered;
  const bool opened = ui::runCommand(*context_.prompter, windowTitle(), [&] {
    table->open();
    for (int i = 0; i < table->fieldCount(); ++i) {
      data::Field& field = table->field(i);
      const QString caption = dictionaryCaption(field.name);
      captions_.insert(field.name, caption);
      field.displayLabel = caption;
      offered.append({field.name, caption, isComparableKind(field.kind)});
    }
  });
  if (!opened) return;
  table_ = std::move(table);
  fieldPage_->setFields(offered);
  showRecords(*tableGrid_, table_);
  connect(table_.get(), &data::Recordset::rowsAppended, this, &TfrmCheck::showTableCount);
  connect(table_.get(), &data::Recordset::loadFinished, this, &TfrmCheck::showTableCount);
  connect(table_.get(), &data::Recordset::loadFailed, this, [this](const QString& message) {
    ui::showDataFailure(*context_.prompter, windowTitle(), message);
  });
  showTableCount();
}

void TfrmCheck::showRecords(ui::DataGrid& grid, const std::shared_ptr<data::Recordset>& records) {
  QAbstractItemModel* old = grid.model();
  auto* model = new data::RecordsetModel(records, &grid);
  connect(model, &data::RecordsetModel::writeFailed, this, [this](const data::DataError& error) {
    ui::showDataFailure(*context_.prompter, windowTitle(), error);
  });
  grid.setModel(model);
  if (old) old->deleteLater();
  grid.resizeColumnsToContents();
}

void TfrmCheck::showTableCount() {
  tableCount_->setText(QStringLiteral("数据表1:") + QString::number(table_->loadedRecordCount()));
}

void TfrmCheck::btnCheckClick() {
  ui::Prompter& prompter = *context_.prompter;
  if (!table_) {
    prompter.warn(windowTitle(), QStringLiteral("请先选择数据表!"));
    return;
  }
  const QStringList fields = fieldPage_->selectedFields();
  if (fields.isEmpty()) {
    prompter.warn(windowTitle(), QStringLiteral("请选择查重字段!"));
    pages_->setCurrentWidget(fieldPage_);
    return;
  }
  std::shared_ptr<data::Recordset> groups;
  if (!ui::runCommand(prompter, windowTitle(), [&] {
        groups = findDuplicateGroups(*context_.connection, tableName_, fields);
      }))
    return;
  checkedFields_.clear();
  for (int i = 0; i < fields.size(); ++i) {
    checkedFields_.append({fields[i], table_->field(table_->fieldIndex(fields[i])).kind});
    groups->field(i).displayLabel = captions_.value(fields[i]);
  }
  groups->field(groups->fieldCount() - 1).displayLabel = QStringLiteral("重复记录个数");
  groups_ = std::move(groups);
  showRecords(*resultGrid_, groups_);
  closeGroupRows();
  pages_->setTabVisible(pages_->indexOf(duplicatesPage_), !groups_->isEmpty());
  groupCount_->setText(QStringLiteral("查重结果:") + QString::number(groups_->recordCount()));
  pages_->setCurrentWidget(resultPage_);
}

// The rows of an earlier check's group would no longer belong to the groups shown.
void TfrmCheck::closeGroupRows() {
  if (groupRows_) groupRows_->close();
}

void TfrmCheck::grdResultDblClick(const QModelIndex& index) {
  if (!index.isValid() || !groups_) return;
  QVariantList values;
  for (int i = 0; i < checkedFields_.size(); ++i) values.append(groups_->valueAt(index.row(), i));
  data::Connection& connection = *context_.connection;
  const GroupRowsStatement statement =
      groupRowsStatement(connection.dialect(), tableName_, checkedFields_, values);
  auto rows = std::make_shared<data::Recordset>(connection);
  rows->setSql(statement.sql, statement.params);
  rows->setReadOnly(access_ == TableAccess::ReadOnly);
  if (!ui::runCommand(*context_.prompter, windowTitle(), [&] { rows->open(); })) return;
  for (int i = 0; i < rows->fieldCount(); ++i)
    rows->field(i).displayLabel = captions_.value(rows->field(i).name, rows->field(i).name);
  rows->setBeforeDelete([this] {
    return context_.prompter->confirm(windowTitle(), QStringLiteral("确定要删除这条数据吗?"));
  });
  groupRows_ = std::move(rows);
  showRecords(*duplicatesGrid_, groupRows_);
  pages_->setCurrentWidget(duplicatesPage_);
}

void TfrmCheck::btnDeleteClick() {
  if (!groupRows_ || !groupRows_->isOpen() || groupRows_->isEmpty()) return;
  const QModelIndex current = duplicatesGrid_->currentIndex();
  if (current.isValid()) groupRows_->setRecNo(current.row() + 1);
  ui::runCommand(*context_.prompter, windowTitle(), [this] { groupRows_->remove(); });
}

void checkDuplicates(core::AppContext& context, const QString& table, const QString& appTitle,
                     TableAccess access, QWidget* parent) {
  TfrmCheck dialog(context, table, appTitle, access, parent);
  dialog.openTable();
  dialog.exec();
}

}  // namespace qor::grid
