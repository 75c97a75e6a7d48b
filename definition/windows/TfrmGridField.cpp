/*
 * A modal dialog that edits a grid's view setting: which source fields are shown and in what
 * order, plus named calculated columns with their expressions. The constructor builds both pages,
 * and `FormActivate` must run before `exec` to fill them from the stored setting and the source
 * fields. Row `i` of `fields_` always matches `fieldNames_[i]`, and `names_` and `expressions_`
 * are kept row-parallel. The calculated-column editor switches between adding a new row and
 * editing the current one through `adding_`. `btnOKClick` gathers the checked fields in list order
 * and every calculated pair, then writes them back through `writeGridViewSetting`.
 */
#include "definition/windows/TfrmGridField.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dictionary/CaptionServices.h"
#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::definition {
namespace {

// Caption for every message box this dialog raises.
const QString kCaption = QStringLiteral("系统提示");

}  // namespace

TfrmGridField::TfrmGridField(settings::IniFile& settings, ui::Prompter& prompter,
                             const QString& appTitle, QList<SourceField> source,
                             CaptionLookup captionOf, CalculatedPage calculatedPage,
                             QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      prompter_(prompter),
      appTitle_(appTitle),
      source_(std::move(source)),
      captionOf_(std::move(captionOf)) {
  setObjectName(QStringLiteral("frmGridField"));
  setWindowTitle(QStringLiteral("自定义视图"));
  pages_ = ui::named(new QTabWidget(this), "PageControl1");
  // The field page is built first, but its click handler only reads `name_` on a click, and by
  // then `buildCalculatedPage` has assigned it.
  pages_->addTab(buildFieldPage(), QStringLiteral("字段列表"));
  // The calculated page is always built so that `name_`, `names_` and the other widgets exist even
  // when the tab is not added; when hidden, its widgets are still filled by `FormActivate` but
  // never shown.
  QWidget* calculated = buildCalculatedPage();
  if (calculatedPage == CalculatedPage::Shown)
    pages_->addTab(calculated, QStringLiteral("计算字段"));
  else
    calculated->hide();
  auto* ok = ui::named(new QPushButton(QStringLiteral("确定"), this), "btnOK");
  auto* cancel = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(ui::buttonRow({ok, cancel}));
  connect(ok, &QPushButton::clicked, this, &TfrmGridField::btnOKClick);
  // Cancel closes the dialog without writing anything to the settings.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TfrmGridField::buildFieldPage() {
  auto* page = ui::named(new QWidget(this), "TabSheet1");
  auto* group = ui::named(new QGroupBox(QStringLiteral("按显示顺序排列"), page), "GroupBox2");
  // Its rows show captions; the matching field names live in `fieldNames_` at the same index.
  fields_ = ui::named(new QListWidget(group), "CheckListBox1");
  (new QVBoxLayout(group))->addWidget(fields_);
  all_ = ui::named(new QCheckBox(QStringLiteral("全部"), page), "CheckBox1");
  all_->setToolTip(QStringLiteral("全选"));
  up_ = ui::named(new QPushButton(QStringLiteral("↑"), page), "btnUp");
  down_ = ui::named(new QPushButton(QStringLiteral("↓"), page), "btnDown");
  for (QPushButton* button : {up_, down_}) button->setToolTip(QStringLiteral("交换优先次序"));
  auto* side = new QVBoxLayout;
  side->addWidget(all_);
  side->addWidget(up_);
  side->addWidget(down_);
  side->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(group, 1);
  layout->addLayout(side);
  connect(up_, &QPushButton::clicked, this, &TfrmGridField::btnUpClick);
  connect(down_, &QPushButton::clicked, this, &TfrmGridField::btnDownClick);
  connect(all_, &QCheckBox::clicked, this, &TfrmGridField::CheckBox1Click);
  // Keeps the up and down buttons in step with the selection, including after `swapWithNeighbour`
  // moves it.
  connect(fields_, &QListWidget::currentRowChanged, this, &TfrmGridField::updateMoveButtons);
  // Clicking a field copies its caption into the calculated-column name box.
  connect(fields_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { name_->setText(item->text()); });
  return page;
}

QWidget* TfrmGridField::buildCalculatedPage() {
  auto* page = ui::named(new QWidget(this), "TabSheet2");
  names_ = ui::named(new QListWidget(page), "ListBox1");
  expressions_ = ui::named(new QListWidget(page), "ListBox2");
  add_ = ui::named(new QPushButton(QStringLiteral("添加"), page), "btnAdd");
  auto* remove = ui::named(new QPushButton(QStringLiteral("删除"), page), "btnDelete");
  confirm_ = ui::named(new QPushButton(QStringLiteral("确认"), page), "btnConfirm");
  confirm_->setEnabled(false);
  definition_ = ui::named(new QGroupBox(QStringLiteral("字段定义"), page), "GroupBox1");
  auto* form = new QFormLayout(definition_);
  name_ = ui::named(new QLineEdit(definition_), "edtName");
  expression_ = ui::named(new QLineEdit(definition_), "edtExpression");
  form->addRow(QStringLiteral("名称"), name_);
  form->addRow(QStringLiteral("表达式"), expression_);
  definition_->hide();
  auto* lists = new QHBoxLayout;
  lists->addWidget(names_);
  lists->addWidget(expressions_, 2);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(lists, 1);
  layout->addWidget(definition_);
  layout->addLayout(ui::buttonRow({add_, remove, confirm_}));
  connect(add_, &QPushButton::clicked, this, &TfrmGridField::btnAddClick);
  connect(remove, &QPushButton::clicked, this, &TfrmGridField::btnDeleteClick);
  connect(confirm_, &QPushButton::clicked, this, &TfrmGridField::btnConfirmClick);
  // Clicking a name selects the same row in both lists and switches the editor to edit mode, so
  // Confirm overwrites this row instead of appending.
  connect(names_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = names_->row(item);
    names_->setCurrentRow(row);
    expressions_->setCurrentRow(row);
    adding_ = false;
    // Relies on both lists having the same count, which add, delete and confirm preserve.
    showDefinition(item->text(), expressions_->item(row)->text());
  });
  return page;
}

void TfrmGridField::FormActivate() {
  // `gridFieldChoices` merges the stored field list with the source fields, giving each field's
  // caption, name and whether it is currently shown.
  const GridViewSetting setting = readGridViewSetting(settings_, appTitle_);
  for (const FieldChoice& choice : gridFieldChoices(setting.fieldList, source_, captionOf_)) {
    auto* item = new QListWidgetItem(choice.caption, fields_);
    // Adds a checkbox to each line so its visibility can be toggled.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(choice.shown ? Qt::Checked : Qt::Unchecked);
    // The real field name is kept separately because the line text is only a caption.
    fieldNames_.append(choice.name);
  }
  for (const CalculatedColumnSetting& column : setting.calculated) {
    names_->addItem(column.name);
    expressions_->addItem(column.expression);
  }
  // No row is current yet, so both move buttons start disabled.
  updateMoveButtons();
}

void TfrmGridField::btnUpClick() { swapWithNeighbour(-1); }

void TfrmGridField::btnDownClick() { swapWithNeighbour(1); }

// Example: row 2 with offset -1 gives other 1. The item is taken from 2 and inserted at 1, names 2
// and 1 are swapped, and row 1 becomes current. Without a current row, or when the neighbour would
// fall outside the list, nothing moves.
void TfrmGridField::swapWithNeighbour(int offset) {
  const int row = fields_->currentRow();
  const int other = row + offset;
  if (row < 0 || other < 0 || other >= fields_->count()) return;
  QListWidgetItem* item = fields_->takeItem(row);
  fields_->insertItem(other, item);
  // The name list must move together with the item, or `btnOKClick` would store the wrong field
  // for a checked line.
  fieldNames_.swapItemsAt(row, other);
  fields_->setCurrentRow(other);
}

// With 5 rows: row 0 disables only up, row 4 disables only down, and no selection (-1) disables
// both.
void TfrmGridField::updateMoveButtons() {
  const int row = fields_->currentRow();
  up_->setEnabled(row > 0);
  down_->setEnabled(row >= 0 && row < fields_->count() - 1);
}

// `checked` is the checkbox's new state and is applied to every line. The box does not follow
// later single-line changes.
void TfrmGridField::CheckBox1Click(bool checked) {
  for (int i = 0; i < fields_->count(); ++i)
    fields_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  all_->setToolTip(checked ? QStringLiteral("全清") : QStringLiteral("全选"));
}

// Opens the definition group filled with the given pair and allows Confirm.
void TfrmGridField::showDefinition(const QString& name, const QString& expression) {
  name_->setText(name);
  expression_->setText(expression);
  definition_->show();
  confirm_->setEnabled(true);
}

// Closes the editor and makes adding possible again.
void TfrmGridField::hideDefinition() {
  definition_->hide();
  confirm_->setEnabled(false);
  add_->setEnabled(true);
}

// Enters add mode with empty boxes; Add stays disabled until Confirm or Delete hides the editor.
void TfrmGridField::btnAddClick() {
  adding_ = true;
  showDefinition(QString(), QString());
  add_->setEnabled(false);
  name_->setFocus();
}

void TfrmGridField::btnDeleteClick() {
  const int row = names_->currentRow();
  if (row >= 0) {
    // The same row is removed from both lists to keep them parallel. With no current row, only the
    // editor is hidden.
    delete names_->takeItem(row);
    delete expressions_->takeItem(row);
  }
  hideDefinition();
}

void TfrmGridField::btnConfirmClick() {
  const QString name = name_->text();
  const QString expression = expression_->text();
  // An empty name or expression leaves the editor open and changes nothing.
  if (name.isEmpty() || expression.isEmpty()) return;
  if (adding_) {
    // Only a new column is checked for an exact duplicate name; on a clash the warning is shown
    // and the editor stays open.
    if (!names_->findItems(name, Qt::MatchExactly).isEmpty()) {
      prompter_.message(kCaption, QStringLiteral("名字重复,请重新定义!"), ui::Icon::Warning);
      name_->setFocus();
      return;
    }
    names_->addItem(name);
    expressions_->addItem(expression);
  } else {
    // Edit mode overwrites the current row of both lists; with no current row, nothing is stored.
    const int row = names_->currentRow();
    if (row < 0) return;
    names_->item(row)->setText(name);
    expressions_->item(row)->setText(expression);
  }
  adding_ = false;
  hideDefinition();
}

void TfrmGridField::btnOKClick() {
  GridViewSetting setting;
  for (int i = 0; i < fields_->count(); ++i)
    if (fields_->item(i)->checkState() == Qt::Checked) setting.fieldList.append(fieldNames_[i]);
  for (int i = 0; i < names_->count(); ++i)
    setting.calculated.append({names_->item(i)->text(), expressions_->item(i)->text()});
  // On a failed write, the error and the settings file's error text are shown, and the dialog
  // stays open so the user can retry or cancel.
  if (!writeGridViewSetting(settings_, appTitle_, setting)) {
    prompter_.message(kCaption, QStringLiteral("保存视图设置失败!"), ui::Icon::Error,
                      ui::Button::Ok, settings_.errorString());
    return;
  }
  accept();
}

// Collects name, kind and calculated flag for every field of the recordset, then runs the dialog
// modally.
bool showGridViewEditor(core::AppContext& context, const QString& appTitle,
                        const data::Recordset& source, CalculatedPage calculatedPage,
                        QWidget* parent) {
  QList<SourceField> fields;
  for (int i = 0; i < source.fieldCount(); ++i) {
    const data::Field& field = source.field(i);
    fields.append({field.name, field.kind, field.calculated});
  }
  // Captions are looked up in the bare library or the resource library, depending on the
  // application state.
  const core::LibraryKind library =
      context.state.bareLibrary ? core::LibraryKind::Bare : core::LibraryKind::Resource;
  data::Connection& connection = *context.connection;
  // The lookup holds the connection by reference; this holds because `window` is local and `exec`
  // blocks until it closes.
  const auto captionOf = [&connection, library, appTitle](const QString& field) {
    return core::GetFieldCaption(connection, library, appTitle, field);
  };
  TfrmGridField window(*context.settings, *context.prompter, appTitle, fields, captionOf,
                       calculatedPage, parent);
  // Fills the lists before the dialog is shown.
  window.FormActivate();
  return window.exec() == QDialog::Accepted;
}

}  // namespace qor::definition
