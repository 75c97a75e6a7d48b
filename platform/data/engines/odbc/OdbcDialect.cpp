/*
 * Builds the SQL fragments sent to ODBC sources. Dates, timestamps and scalar functions go inside
 * ODBC escape clauses, which the driver rewrites into its own database's SQL. Identifiers are
 * double-quoted, and created tables get a fixed identity column type.
 */
#include "platform/data/engines/odbc/OdbcDialect.h"

#include <QDateTime>

namespace qor::data {

QString OdbcDialect::flagIsSet(const QString& quotedColumn) const {
  return quotedColumn + QStringLiteral("<>0");
}

QString OdbcDialect::dateLiteral(const QDate& date) const {
  // The fixed ISO pattern keeps the literal independent of locale; 2024-02-29 becomes {d
  // '2024-02-29'}.
  return QStringLiteral("{d '") + date.toString(QStringLiteral("yyyy-MM-dd")) +
         QStringLiteral("'}");
}

QString OdbcDialect::dateTimeLiteral(const QDateTime& dateTime) const {
  // The pattern stops at seconds, so any milliseconds in the value are dropped from the literal.
  return QStringLiteral("{ts '") + dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
         QStringLiteral("'}");
}

QString OdbcDialect::yearOf(const QString& expr) const {
  return QStringLiteral("{fn YEAR(") + expr + QStringLiteral(")}");
}
QString OdbcDialect::monthOf(const QString& expr) const {
  return QStringLiteral("{fn MONTH(") + expr + QStringLiteral(")}");
}
QString OdbcDialect::dayOf(const QString& expr) const {
  return QStringLiteral("{fn DAYOFMONTH(") + expr + QStringLiteral(")}");
}
QString OdbcDialect::now() const { return QStringLiteral("{fn NOW()}"); }

QString OdbcDialect::concat(const QString& a, const QString& b) const {
  return QStringLiteral("{fn CONCAT(") + a + QStringLiteral(", ") + b + QStringLiteral(")}");
}

// Each embedded double quote is doubled so the name stays one identifier: a"b becomes "a""b".
QString OdbcDialect::quoteIdentifier(const QString& identifier) const {
  return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

QString OdbcDialect::identityPrimaryKeyType() const {
  return QStringLiteral("int IDENTITY(1,1) PRIMARY KEY");
}

}  // namespace qor::data
