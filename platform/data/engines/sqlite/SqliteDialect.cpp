#include "platform/data/engines/sqlite/SqliteDialect.h"

namespace qor::data {

QString SqliteDialect::flagIsSet(const QString& quotedColumn) const {
  return quotedColumn + QStringLiteral("<>0");
}

// Dates are ISO text, and one moment has several spellings ("2024-05-01" and
// "2024-05-01 00:00:00", with or without seconds, a 'T' or a fraction): SQLite's own date
// functions bring both sides to one.
QString SqliteDialect::sameMoment(const QString& quotedColumn, const QString& placeholder,
                                  FieldKind kind) const {
  const QString function = kind == FieldKind::Date   ? QStringLiteral("date")
                           : kind == FieldKind::Time ? QStringLiteral("time")
                                                     : QStringLiteral("datetime");
  return QStringLiteral("%1(%2) = %1(%3)").arg(function, quotedColumn, placeholder);
}

// Backticks, not double quotes: SQLite reads a double-quoted name that matches no column as a
// text, so a statement naming a missing field would run instead of failing.
QString SqliteDialect::quoteIdentifier(const QString& identifier) const {
  return QLatin1Char('`') + QString(identifier).replace(QLatin1Char('`'), QStringLiteral("``")) +
         QLatin1Char('`');
}

QString SqliteDialect::identityPrimaryKeyType() const {
  return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

}  // namespace qor::data
