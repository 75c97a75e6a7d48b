#include "platform/data/engines/sqlite/SqliteDialect.h"

namespace qor::data {

QString SqliteDialect::flagIsSet(const QString& quotedColumn) const {
  return quotedColumn + "<>0";
}

QString SqliteDialect::quoteIdentifier(const QString& identifier) const {
  return '"' + QString(identifier).replace('"', "\"\"") + '"';
}

QString SqliteDialect::identityPrimaryKeyType() const {
  return "INTEGER PRIMARY KEY AUTOINCREMENT";
}

}  // namespace qor::data
