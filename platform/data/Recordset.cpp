#include "platform/data/Recordset.h"

#include <optional>

#include "platform/data/BackgroundLoad.h"
#include "platform/data/BaseTableDetector.h"
#include "platform/data/ColumnValues.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/DeclaredWidths.h"
#include "platform/data/FieldValueText.h"
#include "platform/data/FilterExpression.h"
#include "platform/data/LoadedRows.h"
#include "platform/data/RecordView.h"
#include "platform/data/RowBatch.h"
#include "platform/data/RowSorter.h"
#include "platform/data/RowStream.h"
#include "platform/data/RowWriter.h"
#include "platform/data/SortKeys.h"
#include "platform/data/TableKeys.h"

namespace qor::data {

namespace {

[[noreturn]] void fail(const QString& message) { throw DataError(message); }

// Rows read before open() returns when the rest load in the background: a few screens.
constexpr int kFirstRows = 1000;

// Field settings the windows make after opening survive a requery.
void carryDisplaySettings(const std::vector<Field>& from, std::vector<Field>& to) {
  for (Field& field : to) {
    for (const Field& old : from) {
      if (old.name.compare(field.name, Qt::CaseInsensitive) != 0) continue;
      field.visible = old.visible;
      field.displayLabel = old.displayLabel;
      field.displayWidth = old.displayWidth;
      field.displayFormat = old.displayFormat;
      field.editFormat = old.editFormat;
      field.readOnly = old.readOnly;
      break;
    }
  }
}

// A value converted the way the field's column stores it (a typed "12" for an Integer
// field becomes 12); a value the column cannot take stays as given.
QVariant asStored(FieldKind kind, const QVariant& value) {
  ColumnValues cell(ColumnValues::cellTypeFor(kind));
  cell.append(value);
  return cell.value(0);
}

}  // namespace

struct Recordset::Private {
  Recordset& q;
  Connection& connection;
  QString sql;
  Params params;
  RecordState state = RecordState::Inactive;

  std::vector<Field> fields;
  std::vector<Field> calculatedFields;
  std::vector<ColumnValues> columns;
  int storedRows = 0;
  RecordView view;
  int cursor = -1;  // position in the view; -1 when empty
  bool bof = true;
  bool eof = true;

  std::vector<QVariant> buffer;  // the record being edited or inserted
  bool modified = false;
  int calculatingRow = -1;

  QString baseTable;
  bool baseTableGiven = false;
  QStringList keyFields;
  bool keyFieldsGiven = false;
  bool readOnly = false;

  QString filterText;
  std::optional<FilterExpression> filter;
  bool filtered = false;
  QString sortText;
  QList<SortKey> sortKeys;

  std::function<bool()> beforeInsert, beforeEdit, beforePost, beforeDelete;
  std::function<void()> onNewRecord, onCalcFields;

  int disableCount = 0;
  bool heldScroll = false;
  bool heldState = false;

  bool loadInBackground = false;
  std::unique_ptr<BackgroundLoad> loading;  // while rows are still being read

  Private(Recordset& owner, Connection& c) : q(owner), connection(c) {}

  // ---- notifications, held back while controls are disabled
  void notifyScroll() {
    if (disableCount > 0)
      heldScroll = true;
    else
      emit q.afterScroll();
  }
  void notifyState() {
    if (disableCount > 0)
      heldState = true;
    else
      emit q.stateChanged();
  }
  void notifyReset() {
    if (disableCount == 0) emit q.rowsReset();
  }
  // Not held: the reset that follows the last enable covers every row.
  void notifyRow(void (Recordset::*signal)(int), int position) {
    if (disableCount == 0) emit(q.*signal)(position);
  }

  // ---- checks
  void requireOpen() const {
    if (state == RecordState::Inactive) fail(QStringLiteral("不能在已关闭的数据集上执行此操作"));
  }
  void requireModifiable() const {
    requireOpen();
    if (!q.canModify())
      throw DataError(QStringLiteral("不能修改只读数据集"), DataErrorKind::ReadOnly);
  }
  void requireField(int index) const {
    if (index < 0 || index >= static_cast<int>(fields.size()))
      fail(QStringLiteral("字段索引超出范围: %1").arg(index));
  }
  int requireFieldNamed(const QString& name) const {
    const int index = q.fieldIndex(name);
    if (index < 0) fail(QStringLiteral("找不到字段“%1”").arg(name));
    return index;
  }

  int currentRow() const { return cursor >= 0 ? view.rowAt(cursor) : -1; }

  std::vector<QVariant> storedValues(int row) const {
    std::vector<QVariant> values;
    values.reserve(columns.size());
    for (const ColumnValues& column : columns) values.push_back(column.value(row));
    return values;
  }

  void store(int row, const std::vector<QVariant>& values) {
    for (size_t i = 0; i < columns.size(); ++i)
      if (!fields[i].calculated) columns[i].setValue(row, values[i]);
  }

  // ---- loading
  void load() { adopt(connection.load(sql, params)); }

  // Takes the first rows of a stream of their own and leaves the rest to a loading thread.
  // False when the engine offers no such stream.
  bool loadFirstRows() {
    std::unique_ptr<RowStream> stream = connection.openRowStream(sql, params);
    if (!stream) return false;
    bool more = false;
    adopt(loadRows(*stream, kFirstRows, more));
    if (!more) return true;
    loading = std::make_unique<BackgroundLoad>(std::move(stream), [this] {
      QMetaObject::invokeMethod(
          &q, [this] { takeLoadedRows(); }, Qt::QueuedConnection);
    });
    // The rest is read from the next turn of the event loop on: the window that shows these
    // rows is built first, with no loading thread (nor a server sending it rows) competing.
    QMetaObject::invokeMethod(
        &q,
        [this] {
          if (loading) loading->begin();
        },
        Qt::QueuedConnection);
    return true;
  }

  // Joins the rows read in the background so far; at the end tells that every row is there.
  void takeLoadedRows() {
    if (!loading) return;
    const int firstPosition = view.size();
    for (const RowBatch& batch : loading->takeBatches()) appendRows(batch);
    const bool finished = loading->finished();
    std::optional<DataError> failure;
    if (finished) {
      failure = loading->failure();
      loading.reset();
    }
    if (view.size() > firstPosition && disableCount == 0)
      emit q.rowsAppended(firstPosition, view.size() - 1);
    // Every row shown so far was filtered out: the first one kept becomes current.
    if (cursor < 0 && view.size() > 0 && state == RecordState::Browse) moveToFirst();
    if (!finished) return;
    if (failure) emit q.loadFailed(failure->message());
    emit q.loadFinished();
  }

  void appendRows(const RowBatch& batch) {
    const int firstRow = storedRows;
    batch.appendTo(columns);
    for (size_t i = batch.columnCount(); i < columns.size(); ++i)
      for (int row = 0; row < batch.rowCount(); ++row) columns[i].appendNull();
    storedRows += batch.rowCount();
    settleUnknownKinds(fields, columns, firstRow);
    const std::function<bool(int)> keep = filterTest();
    for (int row = firstRow; row < storedRows; ++row) {
      calculate(row);
      view.appendLoaded(row, !keep || keep(row));
    }
  }

  // Waits for the rows still being read and joins them.
  void finishLoading() {
    if (!loading) return;
    loading->wait();
    takeLoadedRows();
  }

  void adopt(LoadedRows rows) {
    if (!baseTableGiven) baseTable = detectBaseTable(sql);
    if (!baseTable.isEmpty()) applyTableKeys(rows.fields);
    for (Field field : calculatedFields) {
      field.calculated = true;
      rows.fields.push_back(field);
      rows.columns.emplace_back(ColumnValues::CellType::Variant);
      for (int row = 0; row < rows.rowCount; ++row) rows.columns.back().appendNull();
    }
    carryDisplaySettings(fields, rows.fields);
    fields = std::move(rows.fields);
    columns = std::move(rows.columns);
    storedRows = rows.rowCount;
    view.reset(storedRows);
    for (int row = 0; row < storedRows; ++row) calculate(row);
  }

  void applyTableKeys(std::vector<Field>& loaded) {
    const TableKeys keys = connection.tableKeys(baseTable);
    const auto present = [&](const QString& name) {
      return std::any_of(loaded.begin(), loaded.end(), [&](const Field& f) {
        return f.name.compare(name, Qt::CaseInsensitive) == 0;
      });
    };
    if (!keyFieldsGiven)
      keyFields = std::all_of(keys.primaryKey.begin(), keys.primaryKey.end(), present)
                      ? keys.primaryKey
                      : QStringList();
    for (Field& field : loaded) {
      if (!keys.autoIncrement.contains(field.name, Qt::CaseInsensitive)) continue;
      field.kind = FieldKind::AutoInc;
      field.readOnly = true;
    }
  }

  void calculate(int row) {
    if (!onCalcFields || calculatedFields.empty()) return;
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i].calculated) columns[i].setValue(row, QVariant());
    calculatingRow = row;
    try {
      onCalcFields();
    } catch (...) {
      calculatingRow = -1;
      throw;
    }
    calculatingRow = -1;
  }

  // ---- filter and sort
  int indexForExpression(const QString& name) const { return q.fieldIndex(name); }

  std::vector<SortColumn> resolveSort(const QList<SortKey>& keys) const {
    std::vector<SortColumn> resolved;
    for (const SortKey& key : keys)
      resolved.push_back({requireFieldNamed(key.fieldName), key.descending});
    return resolved;
  }

  // Whether the filter keeps a stored row; empty when every row is shown.
  std::function<bool(int)> filterTest() {
    if (!filtered || !filter || filter->isEmpty()) return {};
    filter->bind([this](const QString& name) { return indexForExpression(name); });
    return [this](int row) {
      return filter->matches([this, row](int field) { return columns[field].value(row); });
    };
  }

  void rebuildView() {
    const std::function<bool(int)> keep = filterTest();
    std::function<void(std::vector<int>&)> order;
    if (!sortKeys.isEmpty())
      order = [this, keys = resolveSort(sortKeys)](std::vector<int>& rows) {
        sortRows(rows, columns, keys);
      };
    view.apply(keep, order);
  }

  // ---- navigation
  void moveTo(int position, bool atBof, bool atEof) {
    const bool moved = position != cursor;
    cursor = position;
    bof = atBof;
    eof = atEof;
    if (moved || atBof || atEof) notifyScroll();
  }
  void moveToFirst() { moveTo(view.size() > 0 ? 0 : -1, true, view.size() == 0); }

  // Leaves Edit/Insert before the cursor moves: posts a modified record, drops an untouched
  // one. False when a BeforePost handler kept the record in editing.
  bool leaveEditing() {
    if (!isEditing(state)) return true;
    if (modified)
      q.post();
    else
      q.cancel();
    return !isEditing(state);
  }

  // ---- editing
  void beginInsert(int position) {
    requireModifiable();
    if (!leaveEditing()) return;
    // Leaving a new record nobody typed into dropped its row: an append goes after the rows
    // that are left.
    position = std::min(position, view.size());
    if (beforeInsert && !beforeInsert()) return;
    for (ColumnValues& column : columns) column.appendNull();
    const int row = storedRows++;
    notifyRow(&Recordset::rowAboutToBeInserted, position);
    view.insert(row, position);
    buffer.assign(fields.size(), QVariant());
    modified = false;
    state = RecordState::Insert;
    cursor = position;
    bof = eof = false;
    notifyRow(&Recordset::rowInserted, position);
    notifyState();
    notifyScroll();
    if (onNewRecord) onNewRecord();
  }

  // Takes a row out of the visible rows, telling the views before and after; the caller
  // then makes another record current. Not while editing: a view that moves its current
  // row away from the one leaving may move the record.
  void dropFromView(int row, int position) {
    notifyRow(&Recordset::rowAboutToBeRemoved, position);
    view.remove(row);
    cursor = -1;
    notifyRow(&Recordset::rowRemoved, position);
  }

  void endEditing() {
    state = RecordState::Browse;
    buffer.clear();
    modified = false;
    notifyState();
  }

  RowWriter writer() const { return RowWriter(connection, baseTable, keyFields); }
};

Recordset::Recordset(Connection& connection, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>(*this, connection)) {}

Recordset::~Recordset() = default;

// ---- command

void Recordset::setSql(const QString& sql, const Params& params) {
  d->sql = sql;
  d->params = params;
}

QString Recordset::sql() const { return d->sql; }

void Recordset::open() {
  if (isOpen()) return;
  if (!d->loadInBackground || !d->sortKeys.isEmpty() || !d->loadFirstRows()) d->load();
  d->state = RecordState::Browse;
  try {
    d->rebuildView();
  } catch (...) {
    close();
    throw;
  }
  d->cursor = -1;
  d->notifyState();
  emit afterOpen();
  d->notifyReset();
  d->moveToFirst();
}

void Recordset::close() {
  if (!isOpen()) return;
  d->loading.reset();
  d->state = RecordState::Inactive;
  d->buffer.clear();
  d->modified = false;
  d->fields.clear();
  d->columns.clear();
  d->storedRows = 0;
  d->view.reset(0);
  d->cursor = -1;
  d->bof = d->eof = true;
  d->notifyState();
  emit afterClose();
  d->notifyReset();
}

void Recordset::requery() {
  if (!isOpen()) {
    open();
    return;
  }
  if (!d->leaveEditing()) return;
  d->loading.reset();
  const int keptRecNo = recNo();
  const QStringList keys = isEmpty() ? QStringList() : d->keyFields;
  std::vector<QVariant> keyValues;
  for (const QString& key : keys) keyValues.push_back(value(key));
  d->load();
  d->rebuildView();
  d->cursor = -1;
  d->notifyReset();
  if (!keys.isEmpty()) {
    std::vector<int> keyIndexes;
    for (const QString& key : keys) keyIndexes.push_back(fieldIndex(key));
    for (int position = 0; position < d->view.size(); ++position) {
      const int row = d->view.rowAt(position);
      bool same = true;
      for (size_t k = 0; k < keyIndexes.size() && same; ++k)
        same = d->columns[keyIndexes[k]].value(row) == keyValues[k];
      if (same) {
        d->moveTo(position, false, false);
        return;
      }
    }
  }
  if (d->view.size() == 0)
    d->moveToFirst();
  else
    d->moveTo(std::clamp(keptRecNo, 1, d->view.size()) - 1, false, false);
}

bool Recordset::isOpen() const { return d->state != RecordState::Inactive; }

void Recordset::setLoadInBackground(bool on) { d->loadInBackground = on; }

bool Recordset::isLoading() const { return d->loading != nullptr; }

int Recordset::loadedRecordCount() const { return d->view.size(); }

// ---- base table

QString Recordset::baseTable() const { return d->baseTable; }

void Recordset::setBaseTable(const QString& table) {
  d->baseTable = table;
  d->baseTableGiven = true;
}

QStringList Recordset::keyFields() const { return d->keyFields; }

void Recordset::setKeyFields(const QStringList& fields) {
  d->keyFields = fields;
  d->keyFieldsGiven = true;
}

bool Recordset::canModify() const { return isOpen() && !d->baseTable.isEmpty() && !d->readOnly; }

// ---- fields

int Recordset::fieldCount() const { return static_cast<int>(d->fields.size()); }

const Field& Recordset::field(int index) const {
  d->requireField(index);
  return d->fields[index];
}

Field& Recordset::field(int index) {
  d->requireField(index);
  return d->fields[index];
}

int Recordset::fieldIndex(const QString& name) const {
  for (size_t i = 0; i < d->fields.size(); ++i)
    if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

void Recordset::addCalculatedField(const Field& field) {
  if (isOpen()) fail(QStringLiteral("不能在已打开的数据集上执行此操作"));
  d->calculatedFields.push_back(field);
}

// ---- navigation

int Recordset::recordCount() const {
  d->finishLoading();
  return d->view.size();
}

int Recordset::recNo() const { return d->cursor + 1; }

void Recordset::setRecNo(int recNo) {
  d->requireOpen();
  if (recNo > d->view.size()) d->finishLoading();
  if (recNo < 1 || recNo > d->view.size() || recNo == this->recNo()) return;
  if (!d->leaveEditing()) return;
  d->moveTo(recNo - 1, false, false);
}

bool Recordset::bof() const { return d->bof; }
bool Recordset::eof() const { return d->eof; }
bool Recordset::isEmpty() const {
  if (d->view.size() == 0) d->finishLoading();
  return d->view.size() == 0;
}

void Recordset::first() {
  d->requireOpen();
  if (d->leaveEditing()) d->moveToFirst();
}

void Recordset::last() {
  d->requireOpen();
  d->finishLoading();
  if (d->leaveEditing()) d->moveTo(d->view.size() - 1, d->view.size() == 0, true);
}

void Recordset::next() {
  d->requireOpen();
  if (!d->leaveEditing()) return;
  if (d->cursor + 1 >= d->view.size()) d->finishLoading();
  if (d->cursor + 1 < d->view.size())
    d->moveTo(d->cursor + 1, false, false);
  else
    d->eof = true;
}

void Recordset::prior() {
  d->requireOpen();
  if (!d->leaveEditing()) return;
  if (d->cursor > 0)
    d->moveTo(d->cursor - 1, false, false);
  else
    d->bof = true;
}

// ---- values

QVariant Recordset::value(int field) const {
  d->requireField(field);
  if (d->calculatingRow >= 0) return d->columns[field].value(d->calculatingRow);
  if (isEditing(d->state)) return d->buffer[field];
  const int row = d->currentRow();
  return row >= 0 ? d->columns[field].value(row) : QVariant();
}

QVariant Recordset::value(const QString& name) const { return value(d->requireFieldNamed(name)); }

void Recordset::setValue(int field, const QVariant& value) {
  d->requireField(field);
  const Field& target = d->fields[field];
  if (d->calculatingRow >= 0 && target.calculated) {
    d->columns[field].setValue(d->calculatingRow, value);
    return;
  }
  if (!isEditing(d->state)) fail(QStringLiteral("数据集不处于编辑或插入模式"));
  if (target.calculated || target.readOnly)
    throw DataError(QStringLiteral("字段“%1”不能修改").arg(target.name), DataErrorKind::ReadOnly);
  QVariant given = value;
  // Text typed for a number, date or flag is read as such; text that is none is refused
  // here rather than stored as it is (SQLite would keep "x" in an integer column).
  if (given.typeId() == QMetaType::QString && !isTextKind(target.kind) &&
      !isBlobKind(target.kind)) {
    const auto converted = fieldValueFromText(target, given.toString());
    if (!converted)
      throw DataError(QStringLiteral("“%1”不是字段“%2”的有效值").arg(given.toString(), target.name),
                      DataErrorKind::BadInput);
    given = *converted;
  }
  d->buffer[field] = asStored(target.kind, given);
  d->modified = true;
  if (d->disableCount == 0) emit fieldChanged(field);
}

void Recordset::setValue(const QString& name, const QVariant& value) {
  setValue(d->requireFieldNamed(name), value);
}

QVariant Recordset::oldValue(int field) const {
  d->requireField(field);
  if (d->state == RecordState::Insert) return {};
  const int row = d->currentRow();
  return row >= 0 ? d->columns[field].value(row) : QVariant();
}

QString Recordset::displayText(int field) const {
  return formatFieldValue(this->field(field), value(field));
}

QVariant Recordset::valueAt(int visibleRow, int field) const {
  d->requireField(field);
  if (visibleRow >= d->view.size()) d->finishLoading();
  if (visibleRow < 0 || visibleRow >= d->view.size()) return {};
  if (isEditing(d->state) && visibleRow == d->cursor) return d->buffer[field];
  return d->columns[field].value(d->view.rowAt(visibleRow));
}

QVariant Recordset::storedValueAt(int visibleRow, int field) const {
  d->requireField(field);
  if (visibleRow >= d->view.size()) d->finishLoading();
  if (visibleRow < 0 || visibleRow >= d->view.size()) return {};
  return d->columns[field].value(d->view.rowAt(visibleRow));
}

const ColumnValues& Recordset::storedValues(int field) const {
  d->requireField(field);
  return d->columns[field];
}

int Recordset::storedRowAt(int visibleRow) const {
  if (isEditing(d->state) && visibleRow == d->cursor) return -1;
  return static_cast<int>(bookmarkAt(visibleRow));
}

Bookmark Recordset::bookmarkAt(int visibleRow) const {
  if (visibleRow >= d->view.size()) d->finishLoading();
  return visibleRow >= 0 && visibleRow < d->view.size() ? d->view.rowAt(visibleRow) : -1;
}

// ---- editing

RecordState Recordset::state() const { return d->state; }

void Recordset::edit() {
  if (isEditing(d->state)) return;
  d->requireModifiable();
  if (isEmpty()) {
    insert();
    return;
  }
  if (d->beforeEdit && !d->beforeEdit()) return;
  d->buffer = d->storedValues(d->currentRow());
  d->modified = false;
  d->state = RecordState::Edit;
  d->notifyState();
}

void Recordset::append() {
  d->finishLoading();
  d->beginInsert(d->view.size());
}

void Recordset::insert() { d->beginInsert(std::max(d->cursor, 0)); }

void Recordset::post() {
  d->requireOpen();
  if (!isEditing(d->state)) return;
  const int row = d->currentRow();
  requireDeclaredWidths(
      d->fields, d->buffer,
      d->state == RecordState::Edit ? d->storedValues(row) : std::vector<QVariant>());
  if (d->beforePost && !d->beforePost()) return;
  std::vector<QVariant> posted = d->buffer;
  if (d->state == RecordState::Insert)
    posted = d->writer().insert(d->fields, d->buffer);
  else if (d->modified)
    d->writer().update(d->fields, d->storedValues(row), d->buffer);
  d->notifyRow(&Recordset::rowAboutToChange, d->cursor);
  d->store(row, posted);
  d->calculate(row);
  d->endEditing();
  emit afterPost();
  d->notifyRow(&Recordset::rowChanged, d->cursor);
}

void Recordset::cancel() {
  if (!isEditing(d->state)) return;
  const bool inserting = d->state == RecordState::Insert;
  const int position = d->cursor;
  const int row = d->currentRow();
  d->endEditing();
  if (!inserting) {
    d->notifyRow(&Recordset::rowChanged, position);
    return;
  }
  d->dropFromView(row, position);
  if (d->view.size() == 0)
    d->moveToFirst();
  else
    d->moveTo(std::min(position, d->view.size() - 1), false, false);
}

void Recordset::remove() {
  d->requireOpen();
  if (d->state == RecordState::Insert) {
    cancel();
    return;
  }
  d->requireModifiable();
  if (isEmpty()) fail(QStringLiteral("不能在空数据集上执行此操作"));
  if (d->beforeDelete && !d->beforeDelete()) return;
  const int row = d->currentRow();
  d->writer().remove(d->fields, d->storedValues(row));
  if (d->state == RecordState::Edit) d->endEditing();
  const int position = d->cursor;
  d->dropFromView(row, position);
  const int size = d->view.size();
  if (size == 0)
    d->moveToFirst();
  else
    d->moveTo(std::min(position, size - 1), false, position >= size);
  emit afterDelete();
}

void Recordset::setReadOnly(bool locked) { d->readOnly = locked; }
bool Recordset::isReadOnly() const { return d->readOnly; }

// ---- events

void Recordset::setBeforeInsert(std::function<bool()> guard) { d->beforeInsert = std::move(guard); }
void Recordset::setBeforeEdit(std::function<bool()> guard) { d->beforeEdit = std::move(guard); }
void Recordset::setBeforePost(std::function<bool()> guard) { d->beforePost = std::move(guard); }
void Recordset::setBeforeDelete(std::function<bool()> guard) { d->beforeDelete = std::move(guard); }
void Recordset::setOnNewRecord(std::function<void()> handler) {
  d->onNewRecord = std::move(handler);
}
void Recordset::setOnCalcFields(std::function<void()> handler) {
  d->onCalcFields = std::move(handler);
}

// ---- bookmarks

Bookmark Recordset::bookmark() const { return d->currentRow(); }

bool Recordset::gotoBookmark(Bookmark bookmark) {
  d->requireOpen();
  if (!d->leaveEditing()) return false;
  if (bookmark >= d->storedRows) d->finishLoading();
  const int position = bookmark >= 0 && bookmark < d->storedRows
                           ? d->view.positionOf(static_cast<int>(bookmark))
                           : -1;
  if (position < 0) return false;
  d->moveTo(position, false, false);
  return true;
}

// ---- controls

void Recordset::disableControls() { ++d->disableCount; }

void Recordset::enableControls() {
  if (d->disableCount == 0 || --d->disableCount > 0) return;
  if (std::exchange(d->heldState, false)) emit stateChanged();
  emit rowsReset();
  if (std::exchange(d->heldScroll, false)) emit afterScroll();
}

bool Recordset::controlsDisabled() const { return d->disableCount > 0; }

// ---- filter and sort

void Recordset::setFilter(const QString& adoFilter) {
  FilterExpression parsed = FilterExpression::parse(adoFilter);
  if (isOpen()) parsed.bind([this](const QString& name) { return d->indexForExpression(name); });
  if (d->filtered && isOpen() && !d->leaveEditing()) return;
  d->filterText = adoFilter;
  d->filter = std::move(parsed);
  if (d->filtered && isOpen()) {
    d->rebuildView();
    d->notifyReset();
    d->cursor = -1;
    d->moveToFirst();
  }
}

QString Recordset::filter() const { return d->filterText; }

void Recordset::setFiltered(bool on) {
  if (d->filtered == on) return;
  if (isOpen() && !d->leaveEditing()) return;
  d->filtered = on;
  if (!isOpen()) return;
  d->rebuildView();
  d->notifyReset();
  d->cursor = -1;
  d->moveToFirst();
}

bool Recordset::isFiltered() const { return d->filtered; }

void Recordset::setSort(const QString& sort) {
  const QList<SortKey> keys = parseSortKeys(sort);
  if (isOpen()) d->resolveSort(keys);
  if (isOpen() && !d->leaveEditing()) return;
  d->finishLoading();
  d->sortText = sort;
  d->sortKeys = keys;
  if (!isOpen()) return;
  const int row = d->currentRow();
  d->rebuildView();
  d->notifyReset();
  d->cursor = -1;
  if (row >= 0)
    d->moveTo(d->view.positionOf(row), false, false);
  else
    d->moveToFirst();
}

QString Recordset::sort() const { return d->sortText; }

bool Recordset::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive,
                       bool partialKey) {
  d->requireOpen();
  const int field = d->requireFieldNamed(fieldName);
  if (!d->leaveEditing()) return false;
  d->finishLoading();
  const ColumnValues& column = d->columns[field];
  const bool text = column.cellType() == ColumnValues::CellType::Text;
  const QString soughtText = value.toString();
  const QVariant sought = asStored(d->fields[field].kind, value);
  const Qt::CaseSensitivity sensitivity = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (int position = 0; position < d->view.size(); ++position) {
    const QVariant candidate = column.value(d->view.rowAt(position));
    bool found;
    if (candidate.isNull() || sought.isNull())
      found = candidate.isNull() && sought.isNull();
    else if (text && partialKey)
      found = candidate.toString().startsWith(soughtText, sensitivity);
    else if (text)
      found = candidate.toString().compare(soughtText, sensitivity) == 0;
    else
      found = candidate == sought;
    if (!found) continue;
    d->moveTo(position, false, false);
    return true;
  }
  return false;
}

void Recordset::forEachRecord(const QString& adoFilter,
                              const std::function<void(const RecordReader&)>& visit) const {
  FilterExpression filter = FilterExpression::parse(adoFilter);
  filter.bind([this](const QString& name) { return d->indexForExpression(name); });
  d->finishLoading();
  for (const int row : d->view.naturalRows()) {
    const RecordReader valueOf = [this, row](int field) { return d->columns[field].value(row); };
    if (filter.matches(valueOf)) visit(valueOf);
  }
}

std::unique_ptr<Recordset> openRecordset(Connection& connection, const QString& sql,
                                         const Params& params) {
  auto recordset = std::make_unique<Recordset>(connection);
  recordset->setSql(sql, params);
  recordset->open();
  return recordset;
}

}  // namespace qor::data
