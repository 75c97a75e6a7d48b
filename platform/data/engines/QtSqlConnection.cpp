#include "platform/data/engines/QtSqlConnection.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>

#include "platform/data/DataError.h"
#include "platform/data/PortableParameters.h"
#include "platform/data/PreparedStatement.h"

namespace qor::data {

namespace {

QString uniqueConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("qor.data.%1").arg(++counter);
}

}  // namespace

QtSqlConnection::QtSqlConnection(const QString& driverName)
    : name_(uniqueConnectionName()), db_(QSqlDatabase::addDatabase(driverName, name_)) {}

QtSqlConnection::~QtSqlConnection() {
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name_);
}

void QtSqlConnection::openDatabase() {
  if (db_.open()) return;
  const DataError error = errorOf(db_.lastError());
  throw DataError(error.message(), DataErrorKind::CannotOpen, error.nativeCode());
}

QString QtSqlConnection::engineText(const QSqlError& error) {
  const QString text = error.databaseText().trimmed();
  return text.isEmpty() ? error.text().trimmed() : text;
}

void QtSqlConnection::fail(const QSqlError& error) const { throw errorOf(error); }

QSqlQuery QtSqlConnection::run(const QString& sql, const Params& params) const {
  QSqlQuery query(db_);
  query.setForwardOnly(true);
  if (params.isEmpty()) {
    if (!query.exec(sql)) throw statementError(query);
    return query;
  }
  const PortableStatement portable = withPortableParameterNames(sql, params);
  if (!query.prepare(portable.sql)) throw statementError(query);
  for (const auto& [name, value] : portable.params) query.bindValue(u':' + name, boundValue(value));
  if (!query.exec()) throw statementError(query);
  return query;
}

DataError QtSqlConnection::statementError(const QSqlQuery& query) const {
  return errorOf(query.lastError());
}

QVariant QtSqlConnection::boundValue(const QVariant& value) const { return value; }

FieldRefinement QtSqlConnection::fieldRefinement() const { return {}; }

bool QtSqlConnection::returnsInsertedRows() const { return false; }

QStringList QtSqlConnection::tables() const { return db_.tables(QSql::Tables); }

// The driver looks the table up by its exact spelling; names here compare without case.
QStringList QtSqlConnection::columns(const QString& table) const {
  const QStringList known = tables();
  const auto spelled = std::find_if(known.begin(), known.end(), [&](const QString& name) {
    return name.compare(table, Qt::CaseInsensitive) == 0;
  });
  if (spelled == known.end()) return {};
  const QSqlRecord record = db_.record(*spelled);
  QStringList names;
  for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
  return names;
}

TableKeys QtSqlConnection::tableKeys(const QString& table) const {
  const QSqlIndex index = db_.primaryIndex(table);
  TableKeys keys;
  for (int i = 0; i < index.count(); ++i) keys.primaryKey.append(index.fieldName(i));
  const QSqlRecord record = db_.record(table);
  for (int i = 0; i < record.count(); ++i)
    if (record.field(i).requiredStatus() == QSqlField::Required)
      keys.notNull.append(record.fieldName(i));
  return keys;
}

int QtSqlConnection::exec(const QString& sql, const Params& params) {
  return run(sql, params).numRowsAffected();
}

class QtSqlConnection::Prepared final : public PreparedStatement {
 public:
  Prepared(const QtSqlConnection& connection, const QString& sql)
      : connection_(connection), query_(connection.db_) {
    query_.setForwardOnly(true);
    if (!query_.prepare(sql)) throw connection_.statementError(query_);
  }

  int execute(const std::vector<QVariant>& values) override {
    for (size_t i = 0; i < values.size(); ++i)
      query_.bindValue(int(i), connection_.boundValue(values[i]));
    if (!query_.exec()) throw connection_.statementError(query_);
    return query_.numRowsAffected();
  }

 private:
  const QtSqlConnection& connection_;
  QSqlQuery query_;
};

std::unique_ptr<PreparedStatement> QtSqlConnection::prepare(const QString& sql) {
  return std::make_unique<Prepared>(*this, sql);
}

QVariant QtSqlConnection::scalar(const QString& sql, const Params& params) {
  QSqlQuery query = run(sql, params);
  return query.next() ? query.value(0) : QVariant();
}

LoadedRows QtSqlConnection::load(const QString& sql, const Params& params) {
  QSqlQuery query = run(sql, params);
  LoadedRows rows;
  if (!loadFromQuery(query, fieldRefinement(), rows)) throw statementError(query);
  return rows;
}

void QtSqlConnection::beginTransaction() {
  if (!db_.transaction()) fail(db_.lastError());
}

void QtSqlConnection::commit() {
  if (!db_.commit()) fail(db_.lastError());
}

void QtSqlConnection::rollback() {
  if (!db_.rollback()) fail(db_.lastError());
}

}  // namespace qor::data
