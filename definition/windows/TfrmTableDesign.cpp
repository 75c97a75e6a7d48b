/*
 * Designs a new table, or changes the fields of an existing one, in a dialog with a name box and a
 * FieldDesignGrid. Both constructors share buildControls and then fill the grid. On "确定",
 * designProblem checks the design first. The change is then applied inside runCommand, and only
 * success closes the dialog as accepted. designNewTable and changeTableDesign open the dialog
 * modally; changeTableDesign refuses system tables and missing tables before building it.
 */
#include "definition/windows/TfrmTableDesign.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/schema/SystemTables.h"
#include "core/schema/TableDesignCheck.h"
#include "core/schema/TableDesigner.h"
#include "definition/windows/FieldDesignGrid.h"
#include "platform/data/Connection.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::definition {

namespace {

const QString kPrompt = QStringLiteral("系统提示");

}  // namespace

TfrmTableDesign::TfrmTableDesign(data::Connection& connection, ui::Prompter& prompter,
                                 QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter), mode_(Mode::NewTable) {
  setWindowTitle(QStringLiteral("新建数据表"));
  buildControls();
  // A new table starts with one empty field row, so the user can type the first field at once.
  fieldGrid_->addNewField();
  tableNameBox_->setFocus();
}

TfrmTableDesign::TfrmTableDesign(data::Connection& connection, ui::Prompter& prompter,
                                 const QString& table, QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter), mode_(Mode::ChangeTable) {
  setWindowTitle(QStringLiteral("修改表结构"));
  buildControls();
  tableNameBox_->setText(table);
  // The name is read-only here because designProblem and applyDesign both find the table through
  // tableName(), which reads this box.
  tableNameBox_->setReadOnly(true);
  // The table's current fields are read from the database, and one empty row for a new field is
  // appended after them.
  for (const core::FieldDesign& field : core::currentFields(connection_, table))
    fieldGrid_->addExistingField(field);
  fieldGrid_->addNewField();
}

// Trimmed, so surrounding spaces never reach the checks or the created table's name.
QString TfrmTableDesign::tableName() const { return tableNameBox_->text().trimmed(); }

void TfrmTableDesign::buildControls() {
  setObjectName(QStringLiteral("frmTableDesign"));
  tableNameBox_ = ui::named(new QLineEdit(this), "edtTableName");
  tableNameBox_->setToolTip(QStringLiteral("数据表名称不能以usys_开头，不能含有引号、括号、逗号"));
  fieldGrid_ = ui::named(new FieldDesignGrid(this), "grdFields");
  auto* addFieldButton =
      ui::named(new QPushButton(QStringLiteral("增加字段"), this), "btnAddField");
  deleteFieldButton_ =
      ui::named(new QPushButton(QStringLiteral("删除字段"), this), "btnDeleteField");
  auto* okButton = ui::named(new QPushButton(QStringLiteral("确定"), this), "btnOK");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("数据表名称"), tableNameBox_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(fieldGrid_);
  auto* buttons = ui::buttonRow({okButton, cancelButton});
  buttons->insertWidget(0, deleteFieldButton_);
  buttons->insertWidget(0, addFieldButton);
  layout->addLayout(buttons);
  resize(560, 420);

  connect(addFieldButton, &QPushButton::clicked, fieldGrid_, &FieldDesignGrid::addNewField);
  connect(deleteFieldButton_, &QPushButton::clicked, this, &TfrmTableDesign::deleteFieldClick);
  connect(fieldGrid_, &QTableWidget::currentCellChanged, this, [this] {
    // Enabled only when a row is current. In new-table mode it is also limited to new rows; in
    // change mode any row qualifies, and deleteFieldClick asks before an existing field is
    // dropped.
    deleteFieldButton_->setEnabled(fieldGrid_->currentRow() >= 0 &&
                                   (mode_ == Mode::ChangeTable || fieldGrid_->currentRowIsNew()));
  });
  connect(okButton, &QPushButton::clicked, this, &TfrmTableDesign::btnOKClick);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmTableDesign::deleteFieldClick() {
  // An empty name means the row is not yet in the table, so it is removed without asking.
  const QString existing = fieldGrid_->currentExistingName();
  if (!existing.isEmpty() &&
      !prompter_.confirm(
          kPrompt, QStringLiteral("删除字段「%1」将同时删除它的全部数据，确定吗?").arg(existing)))
    return;
  fieldGrid_->removeCurrentField();
}

core::TableChange TfrmTableDesign::change() const {
  // The check and the apply step both call this, so in change mode they see the same renamed,
  // dropped and new fields.
  return {fieldGrid_->renamedFields(), fieldGrid_->droppedFields(), fieldGrid_->newFields()};
}

void TfrmTableDesign::btnOKClick() {
  // Any fault is shown before anything is changed, and the dialog stays open for correction.
  if (const QString problem = designProblem(); !problem.isEmpty()) {
    prompter_.warn(kPrompt, problem);
    return;
  }
  // When the command fails, runCommand returns false and the dialog stays open.
  if (!ui::runCommand(prompter_, kPrompt, [this] { applyDesign(); })) return;
  if (mode_ == Mode::NewTable) prompter_.inform(kPrompt, creationReport());
  accept();
}

QString TfrmTableDesign::creationReport() const {
  QStringList names;
  // Only the grid's new fields are listed. For example, a table 客户 with fields 编号 and 名称 gives
  // "数据表「客户」创建成功，字段：编号、名称".
  for (const core::FieldDesign& field : fieldGrid_->newFields()) names << field.name;
  return QStringLiteral("数据表「%1」创建成功，字段：%2")
      .arg(tableName(), names.join(QStringLiteral("、")));
}

QString TfrmTableDesign::designProblem() const {
  // A new table is checked against the names that connection.tables() returns at the moment "确定"
  // is pressed.
  if (mode_ == Mode::NewTable)
    return core::newTableProblem({tableName(), fieldGrid_->newFields()}, connection_.tables());
  // The change is checked against the fields re-read from the database now, not the ones loaded
  // when the dialog opened.
  return core::tableChangeProblem(tableName(), change(),
                                  core::currentFields(connection_, tableName()));
}

void TfrmTableDesign::applyDesign() {
  if (mode_ == Mode::NewTable)
    core::createDesignedTable(connection_, {tableName(), fieldGrid_->newFields()});
  else
    core::changeDesignedTable(connection_, tableName(), change());
}

std::optional<QString> designNewTable(core::AppContext& context, QWidget* parent) {
  TfrmTableDesign dialog(*context.connection, *context.prompter, parent);
  // The name is read after exec while the dialog is still alive on the stack; a cancel gives
  // nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.tableName();
}

bool changeTableDesign(core::AppContext& context, const QString& table, QWidget* parent) {
  // System tables are refused first, then missing tables, both before any dialog is built.
  if (core::isSystemTable(table)) {
    context.prompter->warn(kPrompt, QStringLiteral("系统表「%1」的结构不能修改!").arg(table));
    return false;
  }
  if (!context.connection->tableExists(table)) {
    context.prompter->warn(kPrompt, QStringLiteral("数据表「%1」不存在!").arg(table));
    return false;
  }
  TfrmTableDesign dialog(*context.connection, *context.prompter, table, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace qor::definition
