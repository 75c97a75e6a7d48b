#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace qor::data {

class RowBatch;

// A column of a foreign table: its name and the type word the field kinds are read from
// ("varchar(40)", "integer", "currency", "date", "bit", "memo", ...).
struct ForeignColumn {
  QString name;
  QString declaredType;
};

struct ForeignTable {
  QString name;
  std::vector<ForeignColumn> columns;
};

// Reads one table's rows from the start. Values are null, integers, doubles, text, bytes
// or QDate/QTime/QDateTime, in the order of the table's columns; only a QDateTime's date
// and time of day count, not its zone.
class ForeignCursor {
 public:
  virtual ~ForeignCursor();
  // Moves to the next row; false past the last.
  virtual bool next() = 0;
  virtual QVariant value(int column) const = 0;
  // Adds the column's value to the batch in the form SQLite would hand it over
  // (SqliteValue.h), so a table read whole reads the same as through a statement. A source
  // whose cells are UTF-8 text already may hand that over as it is.
  virtual void addTo(int column, RowBatch& batch) const;
  // The row's number in its file (from 0, deleted records counted), by which a writable
  // table's writer finds it again; nothing where the rows are only read, and SQLite then
  // numbers them as they come.
  virtual std::optional<qint64> recordNumber() const;
};

// Changes the records of one table of a writable source, each change in the file at once.
// What a change overwrites is kept from begin() on, so that rollback() puts the file back
// as it was then and rollbackTo() as it was at a mark; commit() keeps the changes. Values
// are given by the table's columns; nothing for a column leaves it as it is. A value the
// column cannot hold, and any change outside begin() and commit(), throws DataError and
// changes nothing.
class ForeignTableWriter {
 public:
  using Values = std::vector<std::optional<QVariant>>;

  virtual ~ForeignTableWriter();
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  // The changes so far, to roll back to.
  virtual size_t mark() const = 0;
  virtual void rollbackTo(size_t mark) = 0;

  virtual void update(qint64 recordNumber, const Values& values) = 0;
  // Returns the new record's number.
  virtual qint64 insert(const Values& values) = 0;
  virtual void remove(qint64 recordNumber) = 0;
};

// A file (or folder of files) of another program that the data layer reads as tables:
// workbooks, dBase and Paradox tables, Access databases. Sources are read-only, except
// those whose writesRows() says they write their tables' records.
class ForeignSource {
 public:
  virtual ~ForeignSource();
  // The format as messages name it ("Excel 工作簿(*.xlsx)", "dBase 表(*.dbf)", ...).
  virtual QString formatName() const = 0;
  virtual const std::vector<ForeignTable>& tables() const = 0;
  // A cursor of its own over the table at that position of tables().
  virtual std::unique_ptr<ForeignCursor> openCursor(int table) const = 0;

  // The format's records can be changed: its cursors number the rows (recordNumber) and
  // openWriter() gives the writer of each table whose file may be written.
  virtual bool writesRows() const;
  // Whether the user may write the table's file (its mode bits).
  virtual bool canWrite(int table) const;
  // Throws DataError (ReadOnly) for a table that cannot be written.
  virtual std::unique_ptr<ForeignTableWriter> openWriter(int table) const;
};

}  // namespace qor::data
