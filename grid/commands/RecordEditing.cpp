/*
 * Registers the record commands of a grid window and carries them out on the surface's record set.
 * These cover the tool-bar buttons, the 编辑 menu with its 复制 and 多行操作 sub-menus, the two 清空记录 items
 * and carry mode. Edit mode is the checked state of the EditMode action: editable() reads it, and
 * setEditable() sets it and switches the grid's edit triggers. Every change to the records runs
 * through runOnRecords, and orExplain turns the library's refusals into messages. recordsOpened
 * installs a delete confirmation, which bulkDeleting_ silences while one command deletes several
 * records.
 */
#include "grid/commands/RecordEditing.h"

#include <QAction>
#include <QItemSelectionModel>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/library/AppContext.h"
#include "core/sql/ExpectedErrors.h"
#include "grid/commands/DataFormCommands.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridSurface.h"
#include "platform/data/DataError.h"
#include "platform/data/HeldControls.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

// The title of every question and message these commands show.
const QString kCaption = QStringLiteral("系统提示");
// Names of the checkable actions whose checked state holds edit mode and carry mode; no separate
// flag is kept.
const QString kEditMode = QStringLiteral("EditMode");
const QString kCarryMode = QStringLiteral("mnucarr");

using RecordValues = std::vector<QVariant>;

// The values a copy carries over: auto-increment and calculated fields stay empty.
bool isCopied(const data::Field& field) {
  return field.kind != data::FieldKind::AutoInc && !field.calculated;
}

// The values of one record, read field by field through `valueOf`.
RecordValues copiedValues(const data::Recordset& records,
                          const std::function<QVariant(int)>& valueOf) {
  RecordValues values;
  // A field that is not copied gets an invalid QVariant. The values then stay indexed by field
  // number, and writeValues skips the invalid ones as empty.
  for (int i = 0; i < records.fieldCount(); ++i)
    values.push_back(isCopied(records.field(i)) ? valueOf(i) : QVariant());
  return values;
}

// The current record as it stands, with what is being typed into it.
RecordValues currentValues(const data::Recordset& records) {
  return copiedValues(records, [&records](int field) { return records.value(field); });
}

RecordValues rowValues(const data::Recordset& records, int row) {
  // Reads a row by its position rather than the current record, for copying selected rows.
  return copiedValues(records, [&records, row](int field) { return records.valueAt(row, field); });
}

bool isEmptyValue(const QVariant& value) {
  // Both a null value and an empty string count as empty, so neither is written into the new
  // record.
  return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// Writes every non-empty value into the new record; a value the field refuses is left out.
void writeValues(data::Recordset& records, const RecordValues& values) {
  // Index i is field i, because the values came from copiedValues on the same record set.
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    if (isEmptyValue(values[i])) continue;
    try {
      records.setValue(i, values[i]);
    } catch (const data::DataError& error) {
      // A bad, read-only or too long value leaves that field empty and the copy goes on; any other
      // data failure reaches the caller.
      if (!error.is(data::DataErrorKind::BadInput) && !error.is(data::DataErrorKind::ReadOnly) &&
          !error.is(data::DataErrorKind::TooLong))
        throw;
    }
  }
}

void startRecord(data::Recordset& records, NewRecordPlace place) {
  if (place == NewRecordPlace::Append)
    records.append();
  else
    records.insert();
}

// Runs `work`; the library refusing it (its statement, a rule of the data, a read-only
// table) shows `failure` instead; anything else reaches the command's guard.
void orExplain(ui::Prompter& prompter, const QString& failure, const std::function<void()>& work) {
  try {
    work();
  } catch (const data::DataError& error) {
    // A refused statement, a read-only table or an unsupported operation shows `failure` with the
    // library's own message as its detail; any other error is thrown on.
    if (!core::refusedStatement(error) && !error.is(data::DataErrorKind::ReadOnly) &&
        !error.is(data::DataErrorKind::NotSupported))
      throw;
    prompter.message(kCaption, failure, ui::Icon::Error, ui::Button::Ok, error.message());
  }
}

const QString kCannotCopy = QStringLiteral("当前数据表为只读或浏览状态，无法复制!");

// Marks a delete of several records for as long as it runs.
class BulkDelete {
 public:
  // Sets the flag when built and clears it when destroyed, also when a delete throws, so later
  // single deletes are confirmed again; copying is disabled because it holds a reference.
  explicit BulkDelete(bool& flag) : flag_(flag) { flag_ = true; }
  ~BulkDelete() { flag_ = false; }
  BulkDelete(const BulkDelete&) = delete;
  BulkDelete& operator=(const BulkDelete&) = delete;

 private:
  bool& flag_;
};

// The record being edited differs from the stored one; a new record holds any value.
bool holdsChanges(const data::Recordset& records) {
  // A record that is not being edited holds no changes; calculated fields are left out of the
  // comparison with the stored value.
  if (!data::isEditing(records.state())) return false;
  for (int field = 0; field < records.fieldCount(); ++field)
    if (!records.field(field).calculated && records.value(field) != records.oldValue(field))
      return true;
  return false;
}

MenuPlace inEditMenu(int order) { return {QStringLiteral("编辑"), order}; }

// The rights the record commands need beside the update right.
CommandRule needs(bool users::AppRights::*first, bool users::AppRights::*second = nullptr,
                  bool users::AppRights::*third = nullptr) {
  // A null right counts as held, so needs(nullptr) asks only for mayUpdate in an ordinary grid,
  // while needs(&update, &add) asks for mayUpdate and both rights.
  return inOrdinaryGrid([=](const GridCommandState& state) {
    const auto has = [&](bool users::AppRights::*right) { return !right || state.rights.*right; };
    return state.mayUpdate && has(first) && has(second) && has(third);
  });
}

// The tool bar's record buttons show where the user has the right.
CommandRule shownWith(bool users::AppRights::*right) {
  // Unlike needs(), this rule is not wrapped in inOrdinaryGrid; it serves only as the buttons'
  // visibility.
  return [right](const GridCommandState& state) { return state.mayUpdate && state.rights.*right; };
}

}  // namespace

std::unique_ptr<GridContribution> RecordEditing::contribute(GridSurface& surface,
                                                            GridCommands& commands) {
  return std::make_unique<RecordEditing>(surface, commands);
}

RecordEditing::RecordEditing(GridSurface& surface, GridCommands& commands)
    : surface_(surface), commands_(commands) {
  // The commands are registered before the first setEditable(); action() may still be null then,
  // and only the grid's edit triggers are switched off.
  registerCommands();
  setEditable(false);  // the grid is read-only until 编辑 is ticked
}

void RecordEditing::registerCommands() {
  const CommandRule withRecords =
      inOrdinaryGrid([](const GridCommandState& state) { return state.hasRecords; });
  // 详细 runs the data form's display command and shows only while a form is attached.
  GridCommand detail = gridCommand("btnDetail", QStringLiteral("详细"), [this] {
    commands_.run(QLatin1String(kDataFormDisplayCommand));
  });
  detail.toolBarOrder = 10;
  detail.visible = [](const GridCommandState& state) { return state.formAttached; };
  detail.enabled = withRecords;
  commands_.add(detail);
  // 添加 has no enabled rule of its own; only its visibility depends on the add right.
  GridCommand addButton = gridCommand("btnAdd", QStringLiteral("添加"), [this] { add(); });
  addButton.toolBarOrder = 20;
  addButton.visible = shownWith(&users::AppRights::add);
  commands_.add(addButton);
  GridCommand modifyButton = gridCommand("btnModi", QStringLiteral("修改"), [this] { modify(); });
  modifyButton.toolBarOrder = 30;
  modifyButton.visible = shownWith(&users::AppRights::update);
  modifyButton.enabled = withRecords;
  commands_.add(modifyButton);
  GridCommand deleteButton =
      gridCommand("btnDel", QStringLiteral("删除"), [this] { removeCurrent(); });
  deleteButton.toolBarOrder = 40;
  deleteButton.visible = shownWith(&users::AppRights::remove);
  deleteButton.enabled = withRecords;
  commands_.add(deleteButton);

  GridCommand editMode =
      gridCommand("EditMode", QStringLiteral("编辑"), [this] { setEditable(editable()); });
  editMode.menu = inEditMenu(10);
  editMode.checkable = true;
  editMode.shortcut = QKeySequence(QStringLiteral("Ctrl+E"));
  editMode.enabled = needs(&users::AppRights::update);
  commands_.add(editMode);
  GridCommand append = gridCommand("add", QStringLiteral("添加"),
                                   [this] { startNewRecord(NewRecordPlace::Append); });
  append.menu = inEditMenu(20);
  append.shortcut = QKeySequence(QStringLiteral("Ctrl+A"));
  // Menu 添加 needs only the update right and mayUpdate, while 插入 also needs the add right.
  append.enabled = needs(nullptr);
  commands_.add(append);
  GridCommand insert = gridCommand("insert", QStringLiteral("插入"),
                                   [this] { startNewRecord(NewRecordPlace::Insert); });
  insert.menu = inEditMenu(30);
  insert.shortcut = QKeySequence(QStringLiteral("Ctrl+I"));
  insert.enabled = needs(&users::AppRights::add);
  commands_.add(insert);
  GridCommand remove = gridCommand("dele", QStringLiteral("删除"), [this] { removeCurrent(); });
  remove.menu = inEditMenu(40);
  remove.shortcut = QKeySequence(QStringLiteral("Ctrl+D"));
  remove.enabled = needs(&users::AppRights::remove);
  commands_.add(remove);

  // The sub-menu's action carries the rule, so its two items have no enabled rule of their own.
  commands_.addMenu(QStringLiteral("编辑/复制"), 50, QStringLiteral("mnuCopy"),
                    needs(&users::AppRights::update, &users::AppRights::add));
  GridCommand appendCopy = gridCommand("N34", QStringLiteral("添加复制"),
                                       [this] { copyRecord(NewRecordPlace::Append); });
  appendCopy.menu = MenuPlace{QStringLiteral("编辑/复制"), 10};
  commands_.add(appendCopy);
  GridCommand insertCopy = gridCommand("mnuInsertCopy", QStringLiteral("插入复制"),
                                       [this] { copyRecord(NewRecordPlace::Insert); });
  insertCopy.menu = MenuPlace{QStringLiteral("编辑/复制"), 20};
  commands_.add(insertCopy);

  // Multi-row operations need the update, remove and add rights together.
  commands_.addMenu(
      QStringLiteral("编辑/多行操作"), 60, QStringLiteral("mnuMultRow"),
      needs(&users::AppRights::update, &users::AppRights::remove, &users::AppRights::add));
  GridCommand copyRows =
      gridCommand("mnuMultAddCopy", QStringLiteral("添加复制"), [this] { copySelectedRows(); });
  copyRows.menu = MenuPlace{QStringLiteral("编辑/多行操作"), 10};
  commands_.add(copyRows);
  GridCommand removeRows =
      gridCommand("mnuMutlDelete", QStringLiteral("多行删除"), [this] { removeSelectedRows(); });
  removeRows.menu = MenuPlace{QStringLiteral("编辑/多行操作"), 20};
  commands_.add(removeRows);

  // The same handler and rule are registered under two names: one item in the 编辑 menu at order 70
  // and one in PopupMenu1 at order 10.
  for (const auto& [name, place] :
       {std::pair("DeleteAll", inEditMenu(70)),
        std::pair("DeleteAll2", MenuPlace{QStringLiteral("PopupMenu1"), 10})}) {
    GridCommand clear =
        gridCommand(QLatin1String(name), QStringLiteral("清空记录"), [this] { removeAll(); });
    clear.menu = place;
    clear.enabled = needs(&users::AppRights::remove);
    commands_.add(clear);
  }

  // Carry mode has no handler; startNewRecord reads the action's checked state.
  GridCommand carry = gridCommand("mnucarr", QStringLiteral("携带模式"), {});
  carry.menu = inEditMenu(110);
  carry.checkable = true;
  carry.shortcut = QKeySequence(QStringLiteral("Ctrl+Alt+C"));
  carry.tip = QStringLiteral("新添加的记录与上一条记录内容相同！");
  carry.enabled = needs(nullptr);
  commands_.add(carry);
}

bool RecordEditing::editable() const {
  // False before build() has made the action, and while it is unchecked.
  const QAction* editMode = commands_.action(kEditMode);
  return editMode && editMode->isChecked();
}

// A click chooses a cell; typing, F2, a double click or a click on the chosen cell edits.
void RecordEditing::setEditable(bool editable) {
  constexpr QAbstractItemView::EditTriggers kEditing =
      QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
      QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
  if (QAction* editMode = commands_.action(kEditMode)) editMode->setChecked(editable);
  ui::DataGrid& grid = surface_.grid();
  // Leaving edit mode closes an open cell editor and keeps what was typed.
  if (!editable) grid.closeCellEditor(ui::DataGrid::TypedText::Keep);
  grid.setEditTriggers(editable ? kEditing : QAbstractItemView::NoEditTriggers);
}

void RecordEditing::recordsOpened() {
  data::Recordset& records = *surface_.records();
  // Installed on each record set opened. Returning true lets the delete go ahead; during a bulk
  // delete the one question asked beforehand stands for every record.
  records.setBeforeDelete([this] {
    return bulkDeleting_ ||
           surface_.context().prompter->confirm(kCaption, QStringLiteral("确定要删除这条数据吗?"));
  });
  // A record set that cannot be modified turns edit mode off, even if it was ticked.
  if (!records.canModify()) setEditable(false);
}

void RecordEditing::add() {
  // An application shown in a data form adds and edits through the data form's commands instead of
  // the grid.
  if (surface_.app().formOrGrid) {
    commands_.run(QLatin1String(kDataFormAddCommand));
    return;
  }
  startNewRecord(NewRecordPlace::Append);
}

void RecordEditing::modify() {
  if (surface_.app().formOrGrid) {
    commands_.run(QLatin1String(kDataFormEditCommand));
    return;
  }
  setEditable(true);
  ui::DataGrid& grid = surface_.grid();
  grid.setFocus();
  // The editor opens on the current cell only when there is one.
  if (grid.currentIndex().isValid()) grid.edit(grid.currentIndex());
}

void RecordEditing::startNewRecord(NewRecordPlace place) {
  setEditable(true);
  const QAction* carry = commands_.action(kCarryMode);
  const data::Recordset* records = surface_.records();
  // With carry mode ticked and at least one record, the new record starts as a copy of the current
  // one; on an empty record set a blank record is started.
  if (carry && carry->isChecked() && records && !records->isEmpty()) {
    copyRecord(place);
    return;
  }
  surface_.runOnRecords([place](data::Recordset& rows) { startRecord(rows, place); });
  showNewRecord();
}

void RecordEditing::showNewRecord() {
  // Typing goes straight into the new record, from its first column on.
  const data::Recordset* records = surface_.records();
  // recNo() - 1 turns the record number into the grid row, so record 5 is shown in row 4; nothing
  // moves unless a record is being inserted.
  if (records && records->state() == data::RecordState::Insert)
    surface_.showRow(records->recNo() - 1);
  surface_.grid().setFocus();
}

void RecordEditing::copyRecord(NewRecordPlace place) {
  surface_.runOnRecords([this, place](data::Recordset& records) {
    if (records.isEmpty()) return;
    // The values are read before the new record starts, while the record being copied is still
    // current.
    const RecordValues values = currentValues(records);
    orExplain(*surface_.context().prompter, kCannotCopy, [&] { startRecord(records, place); });
    // When orExplain showed a failure, no record is being inserted and nothing is written.
    if (records.state() != data::RecordState::Insert) return;
    writeValues(records, values);
  });
  showNewRecord();
}

QList<int> RecordEditing::selectedRows() const {
  QList<int> rows;
  const QItemSelectionModel* selection = surface_.grid().selectionModel();
  if (!selection) return rows;
  // Whole rows only (row indicator, Shift/Ctrl on it, 全选): a selected cell is no row.
  for (const QModelIndex& index : selection->selectedRows()) rows.append(index.row());
  return rows;
}

void RecordEditing::copySelectedRows() {
  const QList<int> rows = selectedRows();
  if (rows.isEmpty()) return;
  surface_.runOnRecords([this, &rows](data::Recordset& records) {
    std::vector<RecordValues> copies;
    // Every selected row is read before any record is appended.
    for (int row : rows) copies.push_back(rowValues(records, row));
    // Held for the whole loop and released when the lambda returns or throws.
    const data::HeldControls held(records);
    orExplain(*surface_.context().prompter, kCannotCopy, [&] {
      for (const RecordValues& values : copies) {
        records.append();
        // Stops at the first append that did not put a new record in insert state.
        if (records.state() != data::RecordState::Insert) break;
        writeValues(records, values);
      }
    });
  });
}

void RecordEditing::removeCurrent() {
  surface_.runOnRecords([](data::Recordset& records) {
    // On an empty record set, only a new record still being inserted is removed; otherwise the
    // current record is deleted after the beforeDelete confirmation.
    if (!records.isEmpty() || records.state() == data::RecordState::Insert) records.remove();
  });
}

void RecordEditing::removeSelectedRows() {
  QList<int> rows = selectedRows();
  if (rows.isEmpty()) return;
  ui::Prompter& prompter = *surface_.context().prompter;
  // The question names the count, so three selected rows ask about 3 records.
  if (!prompter.confirm(kCaption, QStringLiteral("是否要删除当前选择的") +
                                      QString::number(rows.size()) + QStringLiteral("条数据记录?")))
    return;
  // Bookmarks are taken before any delete and then used from the highest row down; a bookmark that
  // no longer leads to a record is skipped.
  std::sort(rows.begin(), rows.end());
  surface_.runOnRecords([this, &rows, &prompter](data::Recordset& records) {
    std::vector<data::Bookmark> marks;
    for (int row : rows) marks.push_back(records.bookmarkAt(row));
    // The user has already confirmed every selected row at once, so the per-record confirmation is
    // silenced.
    const BulkDelete bulk(bulkDeleting_);
    orExplain(prompter, QStringLiteral("当前数据表为只读或浏览状态，数据无法删除!"), [&] {
      for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark)
        if (records.gotoBookmark(*mark)) records.remove();
    });
  });
  // The deleted rows' selection is cleared.
  surface_.grid().clearSelection();
}

void RecordEditing::removeAll() {
  ui::Prompter& prompter = *surface_.context().prompter;
  if (!prompter.confirm(kCaption, QStringLiteral("是否要删除当前集合中的数据?"))) return;
  surface_.runOnRecords([this, &prompter](data::Recordset& records) {
    const BulkDelete bulk(bulkDeleting_);
    const data::HeldControls held(records);
    orExplain(prompter, QStringLiteral("当前数据表为只读或浏览状态，不能清空当前记录集合!"), [&] {
      // Deletes from the first record on until none is left; one confirmation covers all of them.
      records.first();
      while (!records.isEmpty()) records.remove();
    });
  });
}

// Closing: a record being edited is saved or dropped as the user answers.
bool RecordEditing::mayClose() {
  data::Recordset* records = surface_.records();
  if (!records) return true;
  // A cell editor that cannot be closed keeps the window open.
  if (!surface_.grid().closeCellEditor(ui::DataGrid::TypedText::Keep)) return false;
  // With nothing changed, any edit state is cancelled and the window may close.
  if (!holdsChanges(*records)) {
    records->cancel();
    return true;
  }
  ui::Prompter& prompter = *surface_.context().prompter;
  const ui::Button answer =
      prompter.message(kCaption, QStringLiteral("正在编辑当前的数据记录，要保存退出吗?"),
                       ui::Icon::Question, ui::Button::Yes | ui::Button::No | ui::Button::Cancel);
  // Cancel keeps the window open; No drops the edits and closes.
  if (answer == ui::Button::Cancel) return false;
  if (answer == ui::Button::No) {
    records->cancel();
    return true;
  }
  // Yes posts the record through runCommand, which shows a failure under the window's title; a
  // record still being edited after that keeps the window open.
  ui::runCommand(prompter, surface_.window().windowTitle(), [records] { records->post(); });
  return !data::isEditing(records->state());
}

}  // namespace qor::grid
