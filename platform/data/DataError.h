#pragma once

#include <QString>
#include <stdexcept>

namespace qor::data {

// What went wrong, so that callers catch only what they expect: a look-up that means
// "no such column" must not read a lost connection or a locked file as that.
enum class DataErrorKind {
  Statement,       // the engine refused the statement (syntax, types, ...)
  MissingObject,   // the statement names a column (or other object) the library does not have
  ConnectionLost,  // the connection is not open or the server went away
  CannotOpen,      // the file or server cannot be opened (missing, not a database, damaged, denied)
  Busy,            // another program holds the lock and kept it past the wait
  ReadOnly,        // a write to a library that is open read-only
  Constraint,      // a key, unique, not-null or check rule refused the row
  RowChanged,      // the row was changed or deleted by someone else since it was read
  NotSupported,    // the source cannot do this (a read-only format, an unknown source)
  BadInput,        // a value or text given to the data layer is not valid
  TooLong,         // a text longer than its column's declared width; said in our own words
  MissingTable,    // the statement names a table the library does not have
  WrongPassword,   // the engine refused the login (wrong password or unknown login)
};

// Which rule of the table a Constraint failure broke, as the engine's code tells it, and
// the column the engine named (empty when it named none).
enum class ConstraintRule { Other, Unique, NotNull };
struct ConstraintFailure {
  ConstraintRule rule = ConstraintRule::Other;
  QString column;
};

// Every failure of the data layer. The message is the engine's own text where the engine
// gave one, so the windows can show it unchanged; the native code is the engine's own
// (SQLite's extended result code, PostgreSQL's SQLSTATE), empty when the failure is ours.
// The statement is the SQL text that failed, without its parameter values (they may hold
// passwords); empty when the failure came from no statement.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const QString& message, DataErrorKind kind = DataErrorKind::Statement,
                     const QString& nativeCode = {});
  // A Constraint failure.
  DataError(const QString& message, ConstraintFailure constraint, const QString& nativeCode);
  QString message() const;
  DataErrorKind kind() const { return kind_; }
  QString nativeCode() const { return nativeCode_; }
  bool is(DataErrorKind kind) const { return kind_ == kind; }
  QString statement() const { return statement_; }
  // Set once, by the place that ran the statement.
  void setStatement(const QString& sql);
  // Other with no column for every failure that is not a Constraint.
  const ConstraintFailure& constraint() const { return constraint_; }

 private:
  DataErrorKind kind_;
  QString nativeCode_;
  ConstraintFailure constraint_;
  QString statement_;
};

// "找不到文件“path”": a library, database or data file that is not there.
QString missingFileText(const QString& path);

}  // namespace qor::data
