#include "platform/data/engines/sqlite/SqliteDialect.h"

namespace qor::data {

QString SqliteDialect::flagIsSet(const QString& quotedColumn) const {
  return quotedColumn + "<>0";
}

// Backticks, not double quotes: SQLite reads a double-quoted name that matches no column as a
// text, so a statement naming a missing field would run instead of failing.
QString SqliteDialect::quoteIdentifier(const QString& identifier) const {
  return '`' + QString(identifier).replace('`', "``") + '`';
}

QString SqliteDialect::identityPrimaryKeyType() const {
  return "INTEGER PRIMARY KEY AUTOINCREMENT";
}

}  // namespace qor::data
