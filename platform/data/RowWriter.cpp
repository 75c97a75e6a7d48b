#include "platform/data/RowWriter.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/LoadedRows.h"

namespace qor::data {

namespace {

bool differs(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() != b.isNull();
  return a != b;
}

bool isColumn(const Field& field) { return !field.calculated; }

bool isMoment(const QVariant& value) {
  const int type = value.typeId();
  return type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime;
}

}  // namespace

RowWriter::RowWriter(Connection& connection, QString table, QStringList keyFields)
    : connection_(connection), table_(std::move(table)), keyFields_(std::move(keyFields)) {}

QString RowWriter::rowNotFoundMessage() {
  return QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。");
}

QString RowWriter::tooManyRowsMessage() {
  return QStringLiteral("键列信息不足或不正确。更新影响了过多的行。");
}

// Without a key, identical rows cannot be told apart: a change that would reach more than
// one of them is refused before anything is written.
void RowWriter::requireSingleRow(const QString& condition, const Params& params) const {
  if (!keyFields_.isEmpty()) return;
  const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                          .arg(connection_.dialect().quote(table_), condition);
  if (connection_.scalar(sql, params).toLongLong() > 1) throw DataError(tooManyRowsMessage());
}

void RowWriter::requireRowFound(int rowsAffected) const {
  if (rowsAffected == 0) throw DataError(rowNotFoundMessage(), DataErrorKind::RowChanged);
}

// A flag read back as true may be stored as 1 or as Jet's -1, so it is compared as a flag;
// a date as the engine compares its stored form.
QString RowWriter::rowCondition(const std::vector<Field>& fields,
                                const std::vector<QVariant>& original,
                                const std::vector<bool>& compared, Params& params) const {
  const Dialect& dialect = connection_.dialect();
  QStringList terms;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    if (!compared[i] || !isColumn(field) || isBlobKind(field.kind)) continue;
    const QString column = dialect.quote(field.name);
    const QVariant& value = original[i];
    const QString name = QStringLiteral("w%1").arg(i);
    if (value.isNull()) {
      terms.append(column + QStringLiteral(" IS NULL"));
      continue;
    }
    if (value.typeId() == QMetaType::Bool) {
      const QString isSet = dialect.flagIsSet(column);
      terms.append(value.toBool() ? isSet : QStringLiteral("NOT (%1)").arg(isSet));
      continue;
    }
    terms.append(isMoment(value) ? dialect.sameMoment(column, u':' + name, field.kind)
                                 : QStringLiteral("%1 = :%2").arg(column, name));
    params.append({name, value});
  }
  return terms.join(QStringLiteral(" AND "));
}

void RowWriter::update(const std::vector<Field>& fields, const std::vector<QVariant>& original,
                       const std::vector<QVariant>& current) {
  const Dialect& dialect = connection_.dialect();
  Params params;
  QStringList assignments;
  std::vector<bool> compared(fields.size(), keyFields_.isEmpty());
  for (size_t i = 0; i < fields.size(); ++i) {
    if (keyFields_.contains(fields[i].name, Qt::CaseInsensitive)) compared[i] = true;
    if (!isColumn(fields[i]) || !differs(original[i], current[i])) continue;
    compared[i] = true;
    const QString name = QStringLiteral("v%1").arg(i);
    assignments.append(QStringLiteral("%1 = :%2").arg(dialect.quote(fields[i].name), name));
    params.append({name, current[i]});
  }
  if (assignments.isEmpty()) return;
  Params whereParams;
  const QString condition = rowCondition(fields, original, compared, whereParams);
  requireSingleRow(condition, whereParams);
  params.append(whereParams);
  const QString sql =
      QStringLiteral("UPDATE %1 SET %2 WHERE %3")
          .arg(dialect.quote(table_), assignments.join(QStringLiteral(", ")), condition);
  requireRowFound(connection_.exec(sql, params));
}

void RowWriter::remove(const std::vector<Field>& fields, const std::vector<QVariant>& original) {
  Params params;
  const QString condition =
      rowCondition(fields, original, std::vector<bool>(fields.size(), true), params);
  requireSingleRow(condition, params);
  const QString sql =
      QStringLiteral("DELETE FROM %1 WHERE %2").arg(connection_.dialect().quote(table_), condition);
  requireRowFound(connection_.exec(sql, params));
}

std::vector<QVariant> RowWriter::insert(const std::vector<Field>& fields,
                                        std::vector<QVariant> values) {
  const Dialect& dialect = connection_.dialect();
  Params params;
  QStringList columns, placeholders, everyColumn;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!isColumn(fields[i])) continue;
    everyColumn.append(dialect.quote(fields[i].name));
    if (values[i].isNull()) continue;  // left to the column's default
    const QString name = QStringLiteral("v%1").arg(i);
    columns.append(dialect.quote(fields[i].name));
    placeholders.append(u':' + name);
    params.append({name, values[i]});
  }
  QString sql = QStringLiteral("INSERT INTO %1 ").arg(dialect.quote(table_));
  sql += columns.isEmpty() ? QStringLiteral("DEFAULT VALUES")
                           : QStringLiteral("(%1) VALUES (%2)")
                                 .arg(columns.join(QStringLiteral(", ")),
                                      placeholders.join(QStringLiteral(", ")));
  // Where the engine can, the stored row comes back with its number and defaults.
  if (!connection_.returnsInsertedRows()) {
    connection_.exec(sql, params);
    return values;
  }
  if (!everyColumn.isEmpty())
    sql += QStringLiteral(" RETURNING ") + everyColumn.join(QStringLiteral(", "));
  const LoadedRows stored = connection_.load(sql, params);
  if (stored.rowCount == 0) return values;
  int column = 0;
  for (size_t i = 0; i < fields.size(); ++i)
    if (isColumn(fields[i])) values[i] = stored.columns[column++].value(0);
  return values;
}

}  // namespace qor::data
