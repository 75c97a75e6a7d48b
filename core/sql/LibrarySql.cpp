#include "core/sql/LibrarySql.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/util/PaddingAndQuoting.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"

namespace qor::core {

QString librarySql(const data::Connection& connection, const QString& statement) {
  static const QRegularExpression name(QStringLiteral("\\{([^{}]+)\\}"));
  const data::Dialect& dialect = connection.dialect();
  QString result;
  qsizetype done = 0;
  for (auto it = name.globalMatch(statement); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    result += statement.mid(done, match.capturedStart() - done);
    result += dialect.quote(match.captured(1));
    done = match.capturedEnd();
  }
  return result + statement.mid(done);
}

QString quotedName(const data::Connection& connection, const QString& identifier) {
  return connection.dialect().quote(identifier.trimmed());
}

QString quotedNames(const data::Connection& connection, const QString& commaSeparatedNames) {
  QStringList names;
  for (const QString& name : commaSeparatedNames.split(u','))
    names.append(quotedName(connection, name));
  return names.join(u',');
}

QString flagIsSet(const data::Connection& connection, const QString& column) {
  const data::Dialect& dialect = connection.dialect();
  return dialect.flagIsSet(dialect.quote(column));
}

namespace {

// The rows of a look-up, only read: without a base table the Recordset does not ask the
// catalogue for the keys it would write back through, which costs more than most look-ups.
std::unique_ptr<data::Recordset> readRows(data::Connection& connection, const QString& sql,
                                          const data::Params& params) {
  auto rows = std::make_unique<data::Recordset>(connection);
  rows->setSql(sql, params);
  rows->setBaseTable(QString());
  rows->open();
  return rows;
}

}  // namespace

void forEachRow(data::Connection& connection, const QString& sql, const data::Params& params,
                const std::function<void(const data::Recordset& row)>& visit) {
  const std::unique_ptr<data::Recordset> rows = readRows(connection, sql, params);
  for (rows->first(); !rows->eof(); rows->next()) visit(*rows);
}

std::optional<QVariantList> firstRow(data::Connection& connection, const QString& sql,
                                     const data::Params& params) {
  const std::unique_ptr<data::Recordset> rows = readRows(connection, sql, params);
  if (rows->isEmpty()) return std::nullopt;
  rows->first();
  QVariantList values;
  for (int i = 0; i < rows->fieldCount(); ++i) values.append(rows->value(i));
  return values;
}

bool hasRow(data::Connection& connection, const QString& sql, const data::Params& params) {
  return !readRows(connection, sql, params)->isEmpty();
}

bool isListedField(const QString& field, const QString& fieldList) {
  if (fieldList.isEmpty()) return false;
  return fieldList.split(u',').contains(field);
}

QString textLiteral(const QString& value) { return u'\'' + util::QuoteSqlText(value) + u'\''; }

}  // namespace qor::core
