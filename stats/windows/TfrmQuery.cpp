/*
 * Builds a query dialog for one table. On the condition page, a field, a relation and a value make
 * each condition. On the sort page, fields are moved into an ordered list, and a ticked entry
 * sorts descending. conditions_ holds the conditions and produces their lines, their text and the
 * bound condition; the dialog only shows them. ask counts the rows under the window condition
 * once, and only a small count lets choosing a field load its distinct values as picks. OK
 * test-runs a count with the combined condition and closes only if the count succeeds; the caller
 * then reads condition and order.
 */
#include "stats/windows/TfrmQuery.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/LoadedRows.h"
#include "platform/ui/Prompter.h"

namespace qor::stats {
namespace {

const QString kCaption = QStringLiteral("系统提示");
const QString kWrongCondition = QStringLiteral("输入的查询条件错误!");

QPushButton* namedButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

TfrmQuery::TfrmQuery(data::Connection& connection, ui::Prompter& prompter, QuerySource source,
                     QWidget* parent)
    : QDialog(parent),
      connection_(connection),
      prompter_(prompter),
      source_(std::move(source)),
      conditions_(connection) {
  setObjectName(QStringLiteral("frmQuery"));
  setWindowTitle(QStringLiteral("查询"));
  auto* layout = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  pages->setObjectName(QStringLiteral("PageControl1"));
  auto* conditionPage = new QWidget(pages);
  auto* sortPage = new QWidget(pages);
  pages->addTab(conditionPage, QStringLiteral("查询条件"));
  pages->addTab(sortPage, QStringLiteral("排序"));
  buildConditionPage(conditionPage);
  buildSortPage(sortPage);
  layout->addWidget(pages, 1);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(namedButton(QStringLiteral("确定"), QStringLiteral("btnOK"), buttons),
                     QDialogButtonBox::AcceptRole);
  buttons->addButton(namedButton(QStringLiteral("取消"), QStringLiteral("btnCancel"), buttons),
                     QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TfrmQuery::btnOKClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

TfrmQuery::~TfrmQuery() = default;

void TfrmQuery::buildConditionPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  fieldList_ = new QListWidget(page);
  fieldList_->setObjectName(QStringLiteral("lstFields"));
  for (const QueryField& field : source_.fields) fieldList_->addItem(field.caption);
  connect(fieldList_, &QListWidget::currentRowChanged, this, &TfrmQuery::fieldChosen);

  relation_ = new QComboBox(page);
  relation_->setObjectName(QStringLiteral("cmbRelation"));
  value_ = new QLineEdit(page);
  value_->setObjectName(QStringLiteral("edtValue"));
  value_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(value_, &QLineEdit::customContextMenuRequested, this, &TfrmQuery::showDateMenu);
  connect(value_, &QLineEdit::textEdited, this, &TfrmQuery::valueTyped);
  valueList_ = new QListWidget(page);
  valueList_->setObjectName(QStringLiteral("lstValues"));
  connect(valueList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { value_->setText(item->text()); });

  joinerBox_ = new QComboBox(page);
  joinerBox_->setObjectName(QStringLiteral("cmbJoiner"));
  joinerBox_->addItems({QStringLiteral("并且"), QStringLiteral("或者")});
  // Or (index 1) is preselected; index 0 is And, as joiner reads it.
  joinerBox_->setCurrentIndex(1);

  conditionLines_ = new QListWidget(page);
  conditionLines_->setObjectName(QStringLiteral("lstConditions"));
  conditionText_ = new QPlainTextEdit(page);
  conditionText_->setObjectName(QStringLiteral("memCondition"));
  // Read-only until 编辑 unlocks it, which works only when source_.mayEditSql is set.
  conditionText_->setReadOnly(true);
  // Typed edits replace the conditions' text; text set while read-only, as showConditions does, is
  // not fed back.
  connect(conditionText_, &QPlainTextEdit::textChanged, this, [this] {
    if (!conditionText_->isReadOnly()) conditions_.setText(conditionText_->toPlainText());
  });

  auto* add = namedButton(QStringLiteral("添加"), QStringLiteral("btnAdd"), page);
  auto* remove = namedButton(QStringLiteral("删除"), QStringLiteral("btnDelete"), page);
  editButton_ = namedButton(QStringLiteral("编辑"), QStringLiteral("btnEdit"), page);
  editButton_->setEnabled(source_.mayEditSql);
  connect(add, &QPushButton::clicked, this, &TfrmQuery::btnAddClick);
  connect(remove, &QPushButton::clicked, this, &TfrmQuery::btnDeleteClick);
  connect(editButton_, &QPushButton::clicked, this, &TfrmQuery::btnEditClick);

  grid->addWidget(new QLabel(QStringLiteral("字段"), page), 0, 0);
  grid->addWidget(fieldList_, 1, 0, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("关系"), page), 0, 1);
  grid->addWidget(relation_, 1, 1);
  grid->addWidget(value_, 2, 1);
  grid->addWidget(valueList_, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("多条件查询间的关系"), page), 4, 0);
  grid->addWidget(joinerBox_, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addWidget(editButton_);
  grid->addLayout(buttons, 5, 0, 1, 2);
  grid->addWidget(conditionLines_, 6, 0, 1, 2);
  grid->addWidget(conditionText_, 7, 0, 1, 2);
}

void TfrmQuery::buildSortPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  unsorted_ = new QListWidget(page);
  unsorted_->setObjectName(QStringLiteral("lstUnsorted"));
  sorted_ = new QListWidget(page);
  sorted_->setObjectName(QStringLiteral("lstSorted"));
  for (const QueryField& field : source_.fields) {
    auto* item = new QListWidgetItem(field.caption, unsorted_);
    item->setData(Qt::UserRole, field.name);
  }
  moveRight_ = namedButton(QStringLiteral(">"), QStringLiteral("btnRight"), page);
  moveAllRight_ = namedButton(QStringLiteral(">>"), QStringLiteral("btnAllRight"), page);
  moveLeft_ = namedButton(QStringLiteral("<"), QStringLiteral("btnLeft"), page);
  moveAllLeft_ = namedButton(QStringLiteral("<<"), QStringLiteral("btnAllLeft"), page);
  moveUp_ = namedButton(QStringLiteral("↑"), QStringLiteral("btnUp"), page);
  moveDown_ = namedButton(QStringLiteral("↓"), QStringLiteral("btnDown"), page);
  connect(moveRight_, &QPushButton::clicked, this,
          [this] { moveSortEntries(unsorted_, sorted_, false); });
  connect(moveAllRight_, &QPushButton::clicked, this,
          [this] { moveSortEntries(unsorted_, sorted_, true); });
  connect(moveLeft_, &QPushButton::clicked, this,
          [this] { moveSortEntries(sorted_, unsorted_, false); });
  connect(moveAllLeft_, &QPushButton::clicked, this,
          [this] { moveSortEntries(sorted_, unsorted_, true); });
  connect(moveUp_, &QPushButton::clicked, this, [this] { moveSortEntry(-1); });
  connect(moveDown_, &QPushButton::clicked, this, [this] { moveSortEntry(1); });
  connect(unsorted_, &QListWidget::itemDoubleClicked, this,
          [this] { moveSortEntries(unsorted_, sorted_, false); });
  connect(sorted_, &QListWidget::itemDoubleClicked, this,
          [this] { moveSortEntries(sorted_, unsorted_, false); });
  connect(unsorted_, &QListWidget::currentRowChanged, this, &TfrmQuery::updateSortButtons);
  connect(sorted_, &QListWidget::currentRowChanged, this, &TfrmQuery::updateSortButtons);

  auto* moves = new QVBoxLayout;
  for (QPushButton* button :
       {moveRight_, moveAllRight_, moveLeft_, moveAllLeft_, moveUp_, moveDown_})
    moves->addWidget(button);
  moves->addStretch();
  layout->addWidget(unsorted_, 0, 0);
  layout->addLayout(moves, 0, 1);
  layout->addWidget(sorted_, 0, 2);
  layout->addWidget(new QLabel(QStringLiteral("选中复选框字段降序，否则升序"), page), 1, 0, 1, 3);
  // Sets the move buttons for the empty lists' starting state.
  updateSortButtons();
}

bool TfrmQuery::ask() {
  // Counted once per dialog; later calls to ask reuse the count.
  if (!tableRows_) {
    QString sql = QStringLiteral("select count(*) from ") +
                  core::quotedName(connection_, source_.table) + QStringLiteral(" T");
    if (!source_.windowCondition.text.isEmpty())
      sql += QStringLiteral(" where ") + source_.windowCondition.text;
    try {
      tableRows_ = connection_.scalar(sql, source_.windowCondition.params).toInt();
    } catch (const data::DataError&) {
      tableRows_ = kValueListRows + 1;  // no value lists on a table that cannot be counted
    }
  }
  return exec() == QDialog::Accepted;
}

const QueryField* TfrmQuery::currentField() const {
  const int row = fieldList_->currentRow();
  // Rows of fieldList_ match source_.fields one to one, because both are filled from the same list
  // in order.
  return row >= 0 && row < source_.fields.size() ? &source_.fields[row] : nullptr;
}

Joiner TfrmQuery::joiner() const {
  return joinerBox_->currentIndex() == 0 ? Joiner::And : Joiner::Or;
}

void TfrmQuery::fieldChosen() {
  const QueryField* field = currentField();
  if (!field) return;
  relation_->clear();
  relation_->addItems(relationCaptions(field->kind));
  value_->clear();
  values_.clear();
  // Picks are loaded only when the count was at most kValueListRows; a larger table, or one that
  // could not be counted, gets an empty pick list and typed values only.
  if (tableRows_ && *tableRows_ <= kValueListRows) {
    const QString column = core::quotedName(connection_, field->name);
    QString rest = QStringLiteral("distinct ") + column + QStringLiteral(" from ") +
                   core::quotedName(connection_, source_.table) + QStringLiteral(" T");
    if (!source_.windowCondition.text.isEmpty())
      rest += QStringLiteral(" where ") + source_.windowCondition.text;
    try {
      const data::LoadedRows rows = connection_.load(
          connection_.dialect().limitQuery(rest, kMostValues), source_.windowCondition.params);
      for (int row = 0; row < rows.rowCount; ++row)
        values_ << data::formatFieldValue(rows.fields[0], rows.columns[0].value(row));
    } catch (const data::DataError& error) {
      // A failed value load is only a warning; the field can still be queried by a typed value.
      prompter_.message(kCaption, error.message(), ui::Icon::Warning);
    }
  }
  // The matcher is rebuilt even when empty, so typing after a field change matches the new field's
  // values and not the old ones.
  valueMatcher_ = util::PinyinInitialsMatcher(values_);
  valueList_->clear();
  valueList_->addItems(values_);
}

void TfrmQuery::valueTyped(const QString& text) {
  // When nothing matches, the full list is shown rather than an empty one.
  QStringList shown = text.isEmpty() ? values_ : valueMatcher_.matching(text);
  if (shown.isEmpty()) shown = values_;
  valueList_->clear();
  valueList_->addItems(shown);
}

void TfrmQuery::showDateMenu(const QPoint& at) {
  const QueryField* field = currentField();
  // Only date kinds get the menu, and not time-only fields.
  if (!field || !data::isDateKind(field->kind) || field->kind == data::FieldKind::Time) return;
  const QDate today = QDate::currentDate();
  const QDate month(today.year(), today.month(), 1);
  // First month of the quarter: e.g. August gives (8 - 1) / 3 * 3 + 1 = 7, so the first of July.
  const QDate quarter(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
  // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a Sunday steps back 6 days to its Monday.
  const QDate monday = today.addDays(1 - today.dayOfWeek());
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("DateMenu"));
  menu.addAction(QStringLiteral("本年"), this, [this, today] {
    value_->setText(QString::number(today.year()));
    // The relation box is indexed by Relation's values, the same convention btnAddClick uses to
    // read it back.
    relation_->setCurrentIndex(int(Relation::Equal));
    btnAddClick();
  });
  // Each period ends at the first day after it, e.g. this month runs from the 1st to the 1st of
  // the next month.
  const auto period = [&](const QString& name, const QDate& from, const QDate& until) {
    menu.addAction(name, this, [this, name, from, until] {
      conditions_.addPeriod(joiner(), *currentField(), name, {from, until});
      showConditions();
    });
  };
  period(QStringLiteral("本季度"), quarter, quarter.addMonths(3));
  period(QStringLiteral("本月"), month, month.addMonths(1));
  period(QStringLiteral("本周"), monday, monday.addDays(7));
  period(QStringLiteral("当天"), today, today.addDays(1));
  menu.exec(value_->mapToGlobal(at));
}

void TfrmQuery::btnAddClick() {
  const QueryField* field = currentField();
  if (!field) return;
  // No chosen relation (-1) is taken as the first one.
  const Relation relation = Relation(qMax(0, relation_->currentIndex()));
  // When add refuses the value for this field, nothing is added and the user is told.
  if (!conditions_.add(joiner(), *field, relation, value_->text())) {
    prompter_.message(kCaption, kWrongCondition, ui::Icon::Error);
    return;
  }
  showConditions();
}

void TfrmQuery::btnDeleteClick() {
  // 删除 clears every condition, not only the selected line.
  conditions_.clear();
  showConditions();
}

void TfrmQuery::btnEditClick() {
  if (source_.mayEditSql) conditionText_->setReadOnly(false);
}

void TfrmQuery::showConditions() {
  conditionLines_->clear();
  conditionLines_->addItems(conditions_.lines());
  // Keeps the edit state while the text is replaced; being read-only during setPlainText stops the
  // textChanged handler from writing the shown text back into conditions_.
  const bool editable = !conditionText_->isReadOnly();
  conditionText_->setReadOnly(true);
  conditionText_->setPlainText(conditions_.text());
  conditionText_->setReadOnly(!editable);
}

QString TfrmQuery::order() const {
  QList<SortEntry> entries;
  for (int row = 0; row < sorted_->count(); ++row) {
    const QListWidgetItem* item = sorted_->item(row);
    // Entries are read top to bottom: the field name comes from the item data, and descending from
    // the tick.
    entries.append({item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked});
  }
  return sortOrder(connection_, entries);
}

void TfrmQuery::moveSortEntries(QListWidget* from, QListWidget* to, bool all) {
  const QList<QListWidgetItem*> moving =
      all ? from->findItems(QStringLiteral("*"), Qt::MatchWildcard) : from->selectedItems();
  for (QListWidgetItem* item : moving) {
    // takeItem detaches the item without deleting it, so the same item, with its field name, moves
    // across.
    from->takeItem(from->row(item));
    // Entries of the sort list carry the tick that sorts them descending.
    if (to == sorted_) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    } else {
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
      // Clearing the check-state data drops the tick box itself, so a later move right starts
      // unchecked again.
      item->setData(Qt::CheckStateRole, QVariant());
    }
    to->addItem(item);
  }
  updateSortButtons();
}

void TfrmQuery::moveSortEntry(int step) {
  const int row = sorted_->currentRow();
  const int target = row + step;
  // No selection, or a step past either end, does nothing.
  if (row < 0 || target < 0 || target >= sorted_->count()) return;
  QListWidgetItem* item = sorted_->takeItem(row);
  sorted_->insertItem(target, item);
  sorted_->setCurrentRow(target);
  updateSortButtons();
}

void TfrmQuery::updateSortButtons() {
  moveRight_->setEnabled(unsorted_->currentRow() >= 0);
  moveAllRight_->setEnabled(unsorted_->count() > 0);
  moveLeft_->setEnabled(sorted_->currentRow() >= 0);
  moveAllLeft_->setEnabled(sorted_->count() > 0);
  // Up needs a row above the current one, and down a row below it.
  moveUp_->setEnabled(sorted_->currentRow() > 0);
  moveDown_->setEnabled(sorted_->currentRow() >= 0 && sorted_->currentRow() < sorted_->count() - 1);
}

void TfrmQuery::btnOKClick() {
  // A value typed but never added becomes the only condition on OK, so a single condition needs no
  // 添加.
  if (conditions_.isEmpty() && !value_->text().isEmpty()) {
    const QueryField* field = currentField();
    if (field && !conditions_.add(joiner(), *field, Relation(qMax(0, relation_->currentIndex())),
                                  value_->text())) {
      prompter_.message(kCaption, kWrongCondition, ui::Icon::Error);
      return;
    }
    showConditions();
  }
  // A failed count leaves the dialog open, so the condition can be corrected.
  if (runQuery()) accept();
}

bool TfrmQuery::runQuery() {
  const grid::BoundCondition where =
      grid::bothConditions(source_.windowCondition, conditions_.condition());
  QString sql = QStringLiteral("select count(*) from ") +
                core::quotedName(connection_, source_.table) + QStringLiteral(" T");
  if (!where.text.isEmpty()) sql += QStringLiteral(" where ") + where.text;
  try {
    // recordCount_ holds the number of rows the accepted query matches.
    recordCount_ = connection_.scalar(sql, where.params).toInt();
    return true;
  } catch (const data::DataError& error) {
    // Tried once: the engine's own words say what is wrong with the condition.
    prompter_.message(kCaption, kWrongCondition, ui::Icon::Error, ui::Button::Ok, error.message());
    return false;
  }
}

}  // namespace qor::stats
