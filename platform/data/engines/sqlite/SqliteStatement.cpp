#include "platform/data/engines/sqlite/SqliteStatement.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <sqlite3.h>

#include "platform/data/engines/sqlite/SqliteError.h"

namespace qor::data {

QVariant sqliteStoredForm(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return value;
  }
}

namespace {

int bindValue(sqlite3_stmt* statement, int index, const QVariant& given) {
  if (given.isNull()) return sqlite3_bind_null(statement, index);
  const QVariant value = sqliteStoredForm(given);
  switch (value.typeId()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
      return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
      return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      return sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    default: {
      const QByteArray text = value.toString().toUtf8();
      return sqlite3_bind_text64(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
  }
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db) {
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &statement_,
                         nullptr) != SQLITE_OK)
    throw sqliteError(db);
  if (!statement_) throw DataError(QStringLiteral("没有可执行的语句"), DataErrorKind::BadInput);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::bind(const Params& params) {
  for (const auto& [name, value] : params) {
    const int index = sqlite3_bind_parameter_index(statement_, (u':' + name).toUtf8().constData());
    if (index > 0 && bindValue(statement_, index, value) != SQLITE_OK) throw sqliteError(db_);
  }
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::step() {
  switch (sqlite3_step(statement_)) {
    case SQLITE_ROW: return true;
    case SQLITE_DONE: return false;
    default: throw sqliteError(db_);
  }
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(statement_); }

QVariant SqliteStatement::value(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return QVariant::fromValue<qlonglong>(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement_, column);
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
                               sqlite3_column_bytes(statement_, column));
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
                        sqlite3_column_bytes(statement_, column));
    default:
      return {};
  }
}

}  // namespace qor::data
