#include "platform/data/engines/sqlserver/SqlServerDialect.h"

#include <QDateTime>

namespace qor::data {

// The unseparated and the 'T' forms are read the same under every server language setting.
QString SqlServerDialect::dateLiteral(const QDate& date) const {
  return "'" + date.toString("yyyyMMdd") + "'";
}

QString SqlServerDialect::dateTimeLiteral(const QDateTime& dateTime) const {
  return "'" + dateTime.toString("yyyy-MM-ddTHH:mm:ss") + "'";
}

// SQL Server's ALTER TABLE takes no COLUMN word.
QString SqlServerDialect::addColumn(const QString& quotedTable,
                                   const QString& columnDefinition) const {
  return "ALTER TABLE " + quotedTable + " ADD " + columnDefinition;
}

// SQL Server renames through sp_rename, which takes the names as text.
QString SqlServerDialect::renameColumn(const QString& table, const QString& column,
                                       const QString& newName) const {
  const auto text = [](QString name) { return "N'" + name.replace('\'', "''") + "'"; };
  return "EXEC sp_rename " + text(quote(table) + '.' + quote(column)) + ", " + text(newName) + ", N'COLUMN'";
}

QString SqlServerDialect::limitQuery(const QString& selectWithoutSelectWord, int rows) const {
  return "select TOP " + QString::number(rows) + " " + selectWithoutSelectWord;
}

QString SqlServerDialect::concat(const QString& a, const QString& b) const {
  return "(" + a + " + " + b + ")";
}

QString SqlServerDialect::quoteIdentifier(const QString& identifier) const {
  return '[' + QString(identifier).replace(']', "]]") + ']';
}

QString SqlServerDialect::identityPrimaryKeyType() const { return "int IDENTITY(1,1) PRIMARY KEY"; }

// "timestamp" is a row version on SQL Server, not a date.
const QHash<QString, QString>& SqlServerDialect::typeRenames() const {
  static const QHash<QString, QString> renames = {
      {"boolean", "bit"},  {"bool", "bit"},        {"timestamp", "datetime"},
      {"blob", "image"},   {"longbinary", "image"}, {"bytea", "image"},
      {"memo", "ntext"},   {"currency", "money"},   {"double", "float"},
  };
  return renames;
}

}  // namespace qor::data
