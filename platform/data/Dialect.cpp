#include "platform/data/Dialect.h"

#include <QDateTime>
#include <QRegularExpression>

#include "platform/data/DataError.h"
#include "platform/data/engines/EngineDriver.h"

namespace qor::data {

namespace {

bool isIdentityPrimaryKey(const QString& typeWord) {
  static const QRegularExpression pattern(
      R"(^\s*int(eger)?\s+identity\s*(\(\s*\d+\s*,\s*\d+\s*\))?\s*(primary\s+key)?\s*$)",
      QRegularExpression::CaseInsensitiveOption);
  return pattern.match(typeWord).hasMatch();
}

}  // namespace

Dialect::~Dialect() = default;

QString Dialect::quote(const QString& identifier) const { return quoteIdentifier(identifier); }

QString Dialect::booleanLiteral(bool value) const { return value ? "1" : "0"; }

QString Dialect::flagIsSet(const QString& quotedColumn) const {
  return quotedColumn + "=" + booleanLiteral(true);
}

QString Dialect::dateLiteral(const QDate& date) const {
  return "'" + date.toString("yyyy-MM-dd") + "'";
}

QString Dialect::dateTimeLiteral(const QDateTime& dateTime) const {
  return "'" + dateTime.toString("yyyy-MM-dd HH:mm:ss") + "'";
}

QString Dialect::sameMoment(const QString& quotedColumn, const QString& placeholder,
                            FieldKind) const {
  return quotedColumn + " = " + placeholder;
}

QString Dialect::columnType(const QString& serverTypeWord) const {
  if (isIdentityPrimaryKey(serverTypeWord)) return identityPrimaryKeyType();
  const qsizetype paren = serverTypeWord.indexOf('(');
  const QString word = (paren < 0 ? serverTypeWord : serverTypeWord.left(paren)).simplified().toLower();
  const QString size = paren < 0 ? QString() : serverTypeWord.mid(paren).trimmed();
  const auto found = typeRenames().constFind(word);
  if (found == typeRenames().cend()) return serverTypeWord;
  return found->contains("%1") ? found->arg(size) : *found;
}

QString Dialect::addColumn(const QString& quotedTable, const QString& columnDefinition) const {
  return "ALTER TABLE " + quotedTable + " ADD COLUMN " + columnDefinition;
}

QString Dialect::renameColumn(const QString& table, const QString& column, const QString& newName) const {
  return "ALTER TABLE " + quote(table) + " RENAME COLUMN " + quote(column) + " TO " + quote(newName);
}

QString Dialect::dropColumn(const QString& table, const QString& column) const {
  return "ALTER TABLE " + quote(table) + " DROP COLUMN " + quote(column);
}

QString Dialect::limitQuery(const QString& selectWithoutSelectWord, int rows) const {
  return "select " + selectWithoutSelectWord + " limit " + QString::number(rows);
}

// SQL Server has these functions and SQLite connections are given them on opening.
QString Dialect::yearOf(const QString& expr) const { return "year(" + expr + ")"; }
QString Dialect::monthOf(const QString& expr) const { return "month(" + expr + ")"; }
QString Dialect::dayOf(const QString& expr) const { return "day(" + expr + ")"; }
QString Dialect::now() const { return "getdate()"; }

QString Dialect::concat(const QString& a, const QString& b) const {
  return "(" + a + " || " + b + ")";
}

const QHash<QString, QString>& Dialect::typeRenames() const {
  static const QHash<QString, QString> none;
  return none;
}

const Dialect& Dialect::forEngine(Engine engine) {
  if (const EngineDriver* driver = EngineDriver::find(engine)) return driver->dialect();
  throw DataError(QStringLiteral("不支持的数据源: %1").arg(engineName(engine)),
                  DataErrorKind::NotSupported);
}

}  // namespace qor::data
