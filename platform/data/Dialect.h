#pragma once

#include <QHash>
#include <QString>

#include "platform/data/Engine.h"
#include "platform/data/FieldKind.h"

class QDate;
class QDateTime;

namespace qor::data {

// Every SQL difference between the engines, in one place. Statements are built from these
// pieces; whole statements are never rewritten by pattern.
class Dialect {
 public:
  virtual ~Dialect();
  virtual Engine engine() const = 0;

  // Identifiers are always quoted, so keywords used as column names (IsNull) work.
  QString quote(const QString& identifier) const;
  virtual QString booleanLiteral(bool value) const;
  // The condition "the flag column is set", given the quoted column.
  virtual QString flagIsSet(const QString& quotedColumn) const;
  virtual QString dateLiteral(const QDate& date) const;
  virtual QString dateTimeLiteral(const QDateTime& dateTime) const;
  // The condition "the column still holds the date, time or timestamp (by kind) of the
  // parameter", compared the way the engine stores them.
  virtual QString sameMoment(const QString& quotedColumn, const QString& placeholder,
                             FieldKind kind) const;
  // A column type as written in the creation script (SQL Server words) -> this engine's type.
  virtual QString columnType(const QString& serverTypeWord) const;
  // The statement adding one column (given as "quoted-name type ...") to a table.
  virtual QString addColumn(const QString& quotedTable, const QString& columnDefinition) const;
  // The statements renaming and dropping one column of a table (names not yet quoted).
  virtual QString renameColumn(const QString& table, const QString& column,
                               const QString& newName) const;
  QString dropColumn(const QString& table, const QString& column) const;
  // "select TOP n ..." or "select ... limit n", given the statement after its "select".
  virtual QString limitQuery(const QString& selectWithoutSelectWord, int rows) const;
  virtual QString yearOf(const QString& expr) const;
  virtual QString monthOf(const QString& expr) const;
  virtual QString dayOf(const QString& expr) const;
  virtual QString now() const;
  virtual QString concat(const QString& a, const QString& b) const;
  // Run first in a transaction: other writers of the table wait until it ends while readers
  // go on. Empty where beginning the transaction already holds every writer back (SQLite).
  virtual QString lockTableForWriting(const QString& quotedTable) const;

 protected:
  virtual QString quoteIdentifier(const QString& identifier) const = 0;
  // The auto-number key column ("int IDENTITY(1,1) PRIMARY KEY").
  virtual QString identityPrimaryKeyType() const = 0;
  // Script type words (lower case, without size) this engine writes differently; "%1" in
  // the new word takes the size part ("(20)"), otherwise the size is dropped.
  virtual const QHash<QString, QString>& typeRenames() const;
};

}  // namespace qor::data
