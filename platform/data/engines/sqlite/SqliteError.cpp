#include "platform/data/engines/sqlite/SqliteError.h"

#include <sqlite3.h>

namespace qor::data {

namespace {

struct Cause {
  DataErrorKind kind;
  QString words;  // said before the engine's own text; empty when that text says enough
};

Cause causeOf(int extendedCode, const QString& engineText) {
  switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {DataErrorKind::Busy, QStringLiteral("资源库正被另一个程序锁定")};
    case SQLITE_READONLY:
      return {DataErrorKind::ReadOnly, QStringLiteral("资源库是只读的, 不能写入")};
    case SQLITE_NOTADB:
      return {DataErrorKind::CannotOpen, QStringLiteral("文件不是资源库数据库")};
    case SQLITE_CORRUPT:
      return {DataErrorKind::CannotOpen, QStringLiteral("资源库文件已损坏")};
    case SQLITE_CANTOPEN:
      return {DataErrorKind::CannotOpen, QStringLiteral("无法打开资源库文件")};
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return {DataErrorKind::CannotOpen, QStringLiteral("没有访问资源库文件的权限")};
    case SQLITE_IOERR:
    case SQLITE_FULL:
      return {DataErrorKind::CannotOpen, QStringLiteral("读写资源库文件出错")};
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
      return {DataErrorKind::BadInput, {}};
    default:
      break;
  }
  // SQLite has no code of its own for a statement naming something the library lacks.
  if (engineText.startsWith(QLatin1String("no such table")))
    return {DataErrorKind::MissingTable, {}};
  if (engineText.startsWith(QLatin1String("no such column")) ||
      engineText.contains(QLatin1String(" has no column named ")))  // an insert's column list
    return {DataErrorKind::MissingObject, {}};
  return {DataErrorKind::Statement, {}};
}

// SQLite names the columns of a failed UNIQUE, PRIMARY KEY or NOT NULL rule after the
// colon, as "table.column" (several joined by ", "); an index on expressions is named as
// "index 'name'" instead and gives no column.
QString firstFailedColumn(const QString& engineText) {
  const qsizetype colon = engineText.indexOf(QLatin1String(": "));
  if (colon < 0) return {};
  const QString first = engineText.mid(colon + 2).section(QLatin1String(", "), 0, 0);
  const qsizetype dot = first.lastIndexOf(u'.');
  return dot < 0 ? QString() : first.mid(dot + 1);
}

ConstraintRule ruleOf(int extendedCode) {
  switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return ConstraintRule::Unique;
    case SQLITE_CONSTRAINT_NOTNULL:
      return ConstraintRule::NotNull;
    default:
      return ConstraintRule::Other;
  }
}

}  // namespace

DataError sqliteError(int extendedCode, const QString& engineText) {
  const QString code = QString::number(extendedCode);
  if ((extendedCode & 0xff) == SQLITE_CONSTRAINT) {
    const ConstraintRule rule = ruleOf(extendedCode);
    return DataError(
        engineText,
        {rule, rule == ConstraintRule::Other ? QString() : firstFailedColumn(engineText)}, code);
  }
  const Cause cause = causeOf(extendedCode, engineText);
  const QString message =
      cause.words.isEmpty() ? engineText : cause.words + QStringLiteral(": ") + engineText;
  return DataError(message, cause.kind, code);
}

DataError sqliteError(sqlite3* db) {
  return sqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

}  // namespace qor::data
