#include "platform/data/engines/postgres/PostgresRowStream.h"

#include <QDateTime>
#include <QLocale>
#include <memory>
#include <vector>

#include "platform/data/PortableParameters.h"
#include "platform/data/RowBatch.h"
#include "platform/data/engines/postgres/PostgresDiagnostics.h"
#include "platform/data/engines/postgres/PostgresError.h"

namespace qor::data {

namespace {

constexpr Oid kByteaType = 17;

struct ResultClear {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

// The parameter values as the server takes them: text in the server's input syntax, bytes
// of a bytea parameter as they are.
class ParameterValues {
 public:
  ParameterValues(const Params& params, const PGresult* description) {
    for (qsizetype i = 0; i < params.size(); ++i) {
      const QVariant& value = params[i].second;
      const bool asBytes = value.typeId() == QMetaType::QByteArray && PQnparams(description) > i &&
                           PQparamtype(description, int(i)) == kByteaType;
      texts_.push_back(value.isNull() ? QByteArray()
                       : asBytes      ? value.toByteArray()
                                      : textOf(value));
      formats_.push_back(asBytes ? 1 : 0);
    }
    for (size_t i = 0; i < texts_.size(); ++i) {
      values_.push_back(params[qsizetype(i)].second.isNull() ? nullptr : texts_[i].constData());
      lengths_.push_back(int(texts_[i].size()));
    }
  }

  int count() const { return int(values_.size()); }
  const char* const* values() const { return values_.data(); }
  const int* lengths() const { return lengths_.data(); }
  const int* formats() const { return formats_.data(); }

 private:
  static QByteArray textOf(const QVariant& value) {
    switch (value.typeId()) {
      case QMetaType::Bool:
        return value.toBool() ? "true" : "false";
      case QMetaType::Double:
      case QMetaType::Float:
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
      case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
      case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
      // A moment goes as the local time it is, without a zone.
      case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
      default:
        return value.toString().toUtf8();
    }
  }

  std::vector<QByteArray> texts_;
  std::vector<const char*> values_;
  std::vector<int> lengths_;
  std::vector<int> formats_;
};

// The statement's result, or its failure thrown.
Result succeeded(PGconn* connection, PGresult* result, ExecStatusType expected) {
  Result owned(result);
  if (!owned || PQresultStatus(owned.get()) != expected)
    throw postgresFailure(connection, owned.get());
  return owned;
}

}  // namespace

DataError postgresFailure(PGconn* connection, const PGresult* result) {
  const QString state =
      QString::fromLatin1(result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr);
  const char* text = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
  const bool lost = PQstatus(connection) == CONNECTION_BAD;
  return postgresError(state, QString::fromUtf8(text).trimmed(),
                       lost ? PostgresLink::Gone : PostgresLink::Up,
                       lost ? QString() : failedColumn(connection, state, diagnosticsOf(result)));
}

PostgresRowStream::PostgresRowStream(PGconn* connection, Handle handle, const QString& sql,
                                     const Params& params)
    : connection_(connection), handle_(handle) {
  try {
    start(sql, params);
  } catch (...) {
    if (handle_ == Handle::Owned) PQfinish(connection_);
    throw;
  }
}

// The statement is prepared and described first, so the fields and the cell format are
// known before it runs; then its rows come one result at a time.
void PostgresRowStream::start(const QString& sql, const Params& params) {
  const PortableStatement numbered =
      withPortableParameterNames(sql, params, ParameterStyle::Numbered);
  succeeded(connection_, PQprepare(connection_, "", numbered.sql.toUtf8().constData(), 0, nullptr),
            PGRES_COMMAND_OK);
  const Result description =
      succeeded(connection_, PQdescribePrepared(connection_, ""), PGRES_COMMAND_OK);
  for (int i = 0; i < PQnfields(description.get()); ++i)
    fields_.push_back(postgresField(description.get(), i));
  format_ = cellFormatFor(description.get());
  const ParameterValues values(numbered.params, description.get());
  if (!PQsendQueryPrepared(connection_, "", values.count(), values.values(), values.lengths(),
                           values.formats(), int(format_)))
    throw postgresFailure(connection_, nullptr);
  PQsetSingleRowMode(connection_);
}

// A borrowed connection left in the middle of the rows asks the server to stop, so it can
// run the next statement soon.
PostgresRowStream::~PostgresRowStream() {
  if (handle_ == Handle::Owned) {
    PQfinish(connection_);
    return;
  }
  if (exhausted_) return;
  if (PGcancel* cancel = PQgetCancel(connection_)) {
    char error[256];
    PQcancel(cancel, error, sizeof error);
    PQfreeCancel(cancel);
  }
  discardRest();
}

// Reads whatever the server still sends for the statement.
void PostgresRowStream::discardRest() {
  while (PGresult* result = PQgetResult(connection_)) PQclear(result);
  exhausted_ = true;
}

bool PostgresRowStream::read(RowBatch& batch, int maxRows) {
  const int columnCount = static_cast<int>(fields_.size());
  for (int row = 0; row < maxRows && !exhausted_;) {
    const Result result(PQgetResult(connection_));
    if (!result) {
      exhausted_ = true;
      break;
    }
    switch (PQresultStatus(result.get())) {
      case PGRES_SINGLE_TUPLE:
        for (int i = 0; i < columnCount; ++i) addPostgresCell(result.get(), 0, i, format_, batch);
        batch.endRow();
        ++row;
        break;
      case PGRES_TUPLES_OK:  // the end, followed by no result
        break;
      default:
        // The connection is idle again before the failure may read the catalogue.
        discardRest();
        throw postgresFailure(connection_, result.get());
    }
  }
  return !exhausted_;
}

}  // namespace qor::data
