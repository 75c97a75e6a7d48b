#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/data/Field.h"
#include "platform/data/Params.h"

namespace qor::data {

class ColumnValues;
class Connection;

enum class RecordState { Inactive, Browse, Edit, Insert };
// Edit and Insert: the current record's values sit in the edit buffer until post or cancel.
inline bool isEditing(RecordState state) {
  return state == RecordState::Edit || state == RecordState::Insert;
}

// A stable row identity across filter and sort; -1 for none.
using Bookmark = qint64;

// The rows of a statement loaded into memory, with the semantics of a VCL dataset:
// a current record, edit states written back to the base table, events, bookmarks, and a
// client-side filter and sort.
class Recordset : public QObject {
  Q_OBJECT

 public:
  explicit Recordset(Connection& connection, QObject* parent = nullptr);
  ~Recordset() override;

  // command
  void setSql(const QString& sql, const Params& params = {});
  QString sql() const;
  // Loads all rows; throws DataError.
  void open();
  void close();
  // Keeps filter and sort and tries to keep the position by key. Loads every row at once.
  void requery();
  bool isOpen() const;

  // Set before open(): open() then returns with the first rows and the rest are read on a
  // thread of their own (where the engine can read beside its connection: library files),
  // each part told by rowsAppended and the end by loadFinished. Meanwhile the rows shown
  // so far can be browsed and edited; whatever needs every row (recordCount, last, sort,
  // locate, append, ...) waits for the rest first. Not sorted: a sort loads at once.
  void setLoadInBackground(bool on);
  bool isLoading() const;
  // The visible rows there are so far, without waiting for the rest.
  int loadedRecordCount() const;

  // The base table written back to: found in "select ... from <one table>", keys from its
  // primary key. Other statements are read-only unless these are set.
  QString baseTable() const;
  void setBaseTable(const QString& table);
  QStringList keyFields() const;
  void setKeyFields(const QStringList& fields);
  // Open, base table known, not read-only.
  bool canModify() const;

  // fields
  int fieldCount() const;
  const Field& field(int index) const;
  Field& field(int index);
  // Without case; -1 when absent.
  int fieldIndex(const QString& name) const;
  // Before open; the values are set in the CalcFields handler.
  void addCalculatedField(const Field& field);

  // navigation over the visible (filtered, sorted) rows; recNo counts from 1, 0 when empty
  int recordCount() const;
  int recNo() const;
  void setRecNo(int recNo);
  bool bof() const;
  bool eof() const;
  bool isEmpty() const;
  void first();
  void last();
  void next();
  void prior();

  // values of the current record (the edited values in Edit/Insert)
  QVariant value(int field) const;
  QVariant value(const QString& name) const;
  // Only in Edit/Insert or in the CalcFields handler; throws DataError otherwise.
  void setValue(int field, const QVariant& value);
  void setValue(const QString& name, const QVariant& value);
  QVariant oldValue(int field) const;
  QString displayText(int field) const;
  // For grid models: no cursor move.
  QVariant valueAt(int visibleRow, int field) const;
  // The value as read or last posted, also for the record being edited (whose valueAt is
  // the edited value); null for a new record not yet posted.
  QVariant storedValueAt(int visibleRow, int field) const;
  Bookmark bookmarkAt(int visibleRow) const;
  // For readers that walk every row (exports): a field's values as stored, by the column's
  // own kind rather than a QVariant per cell, and the row of a visible row in them; -1 for
  // the record being edited (whose edited values only valueAt gives) and for no row.
  const ColumnValues& storedValues(int field) const;
  int storedRowAt(int visibleRow) const;

  // editing, written back to the base table (see RowWriter). A post or delete whose row
  // another user changed or deleted since it was read throws DataError of kind RowChanged
  // and changes nothing here: an edit stays in Edit with its new values; cancel() and
  // requery() then read the row as it now is. A text longer than its column's declared
  // width is refused before the BeforePost handler runs (DataErrorKind::TooLong, see
  // requireDeclaredWidths), the record staying in Edit or Insert.
  RecordState state() const;
  void edit();
  void append();
  void insert();
  void post();
  void cancel();
  void remove();
  void setReadOnly(bool locked);
  bool isReadOnly() const;

  // events: a guard returning false cancels the operation silently
  void setBeforeInsert(std::function<bool()> guard);
  void setBeforeEdit(std::function<bool()> guard);
  void setBeforePost(std::function<bool()> guard);
  void setBeforeDelete(std::function<bool()> guard);
  void setOnNewRecord(std::function<void()> handler);
  void setOnCalcFields(std::function<void()> handler);

  // bookmarks; false when the row is gone or filtered out
  Bookmark bookmark() const;
  bool gotoBookmark(Bookmark bookmark);

  // Counted; signals are held back and one rowsReset follows the last enable.
  void disableControls();
  void enableControls();
  bool controlsDisabled() const;

  // filter and sort never re-query; recordCount follows them
  // Throws DataError on a syntax error and leaves the filter unchanged.
  void setFilter(const QString& adoFilter);
  QString filter() const;
  void setFiltered(bool on);
  bool isFiltered() const;
  // "a ASC, b DESC": stable, nulls first ascending.
  void setSort(const QString& sort);
  QString sort() const;
  bool locate(const QString& fieldName, const QVariant& value, bool caseInsensitive = true,
              bool partialKey = false);
  // Hands `visit` every stored record the ADO filter keeps (every record for an empty one),
  // in the natural order whatever the filter and sort of the view, as a reader of its values
  // by field. Waits for the load; throws DataError on a bad filter.
  using RecordReader = std::function<QVariant(int field)>;
  void forEachRecord(const QString& adoFilter,
                     const std::function<void(const RecordReader&)>& visit) const;

 signals:
  void afterScroll();
  void stateChanged();
  // Any row may differ: opened, closed, reloaded, filtered, sorted, or changes were held
  // back while controls were disabled.
  void rowsReset();
  // One row, by its visible position: shown (append, insert), gone (delete, cancelled
  // insert), or given new values (post, cancelled edit). The "about to" signals come while
  // the rows are still as before, so a model can tell its views in time; a post's
  // rowAboutToChange comes once its row is written, just before the values are kept here.
  void rowAboutToBeInserted(int position);
  void rowInserted(int position);
  void rowAboutToBeRemoved(int position);
  void rowRemoved(int position);
  void rowAboutToChange(int position);
  void rowChanged(int position);
  // A value of the record being edited or inserted changed (held back like the others).
  void fieldChanged(int field);
  void afterOpen();
  void afterClose();
  void afterPost();
  void afterDelete();
  // Rows read in the background joined the visible rows at these positions (not while
  // controls are disabled: their reset covers them).
  void rowsAppended(int first, int last);
  // Every row is there; a failure of the engine meanwhile came first as loadFailed and
  // left the rows read until then.
  void loadFinished();
  void loadFailed(const QString& message);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

// An opened Recordset over the statement.
std::unique_ptr<Recordset> openRecordset(Connection& connection, const QString& sql,
                                         const Params& params = {});

}  // namespace qor::data
