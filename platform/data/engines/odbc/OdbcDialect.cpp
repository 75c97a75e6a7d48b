#include "platform/data/engines/odbc/OdbcDialect.h"

#include <QDateTime>

namespace qor::data {

QString OdbcDialect::flagIsSet(const QString& quotedColumn) const { return quotedColumn + "<>0"; }

QString OdbcDialect::dateLiteral(const QDate& date) const {
  return "{d '" + date.toString("yyyy-MM-dd") + "'}";
}

QString OdbcDialect::dateTimeLiteral(const QDateTime& dateTime) const {
  return "{ts '" + dateTime.toString("yyyy-MM-dd HH:mm:ss") + "'}";
}

QString OdbcDialect::yearOf(const QString& expr) const { return "{fn YEAR(" + expr + ")}"; }
QString OdbcDialect::monthOf(const QString& expr) const { return "{fn MONTH(" + expr + ")}"; }
QString OdbcDialect::dayOf(const QString& expr) const { return "{fn DAYOFMONTH(" + expr + ")}"; }
QString OdbcDialect::now() const { return "{fn NOW()}"; }

QString OdbcDialect::concat(const QString& a, const QString& b) const {
  return "{fn CONCAT(" + a + ", " + b + ")}";
}

QString OdbcDialect::quoteIdentifier(const QString& identifier) const {
  return '"' + QString(identifier).replace('"', "\"\"") + '"';
}

QString OdbcDialect::identityPrimaryKeyType() const { return "int IDENTITY(1,1) PRIMARY KEY"; }

}  // namespace qor::data
