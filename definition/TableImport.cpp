#include "definition/TableImport.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

#include "definition/ImportStatement.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/LoadedRows.h"
#include "platform/data/Params.h"
#include "platform/data/RowStream.h"
#include "platform/data/TransactionGuard.h"

namespace qor::definition {

namespace {

// The insert of one row into the new table, the source's auto-numbers left to the key.
struct RowInsert {
  QString sql;
  std::vector<int> sourceColumns;
  QStringList parameters;  // one per source column, in that order
};

RowInsert rowInsert(const data::Dialect& dialect, const QString& table,
                    const std::vector<data::Field>& fields) {
  RowInsert insert;
  QStringList names;
  QStringList values;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].kind == data::FieldKind::AutoInc) continue;
    insert.sourceColumns.push_back(int(i));
    insert.parameters << QStringLiteral("p%1").arg(i);
    names << dialect.quote(fields[i].name);
    values << u':' + insert.parameters.last();
  }
  // A source of auto-numbers only still gives one row (new numbers) per source row.
  insert.sql = names.isEmpty()
                   ? QStringLiteral("insert into %1 default values").arg(dialect.quote(table))
                   : QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(dialect.quote(table), names.join(QStringLiteral(", ")),
                              values.join(QStringLiteral(", ")));
  return insert;
}

// A time of day goes into a date-and-time column (see ImportStatement.h) on Jet's day zero,
// as Jet itself stores times.
QVariant importedValue(const data::Field& field, const QVariant& value) {
  if (field.kind != data::FieldKind::Time || value.typeId() != QMetaType::QTime) return value;
  return QDateTime(QDate(1899, 12, 30), value.toTime());
}

void insertRows(const RowInsert& insert, const data::LoadedRows& rows, data::Connection& library) {
  for (int row = 0; row < rows.rowCount; ++row) {
    data::Params params;
    params.reserve(qsizetype(insert.sourceColumns.size()));
    for (size_t i = 0; i < insert.sourceColumns.size(); ++i) {
      const size_t column = size_t(insert.sourceColumns[i]);
      params.append({insert.parameters[qsizetype(i)],
                     importedValue(rows.fields[column], rows.columns[column].value(row))});
    }
    library.exec(insert.sql, params);
  }
}

// The source's rows come a part at a time where the source can stream them, so a large
// table is never held whole.
class SourceRows {
 public:
  SourceRows(data::Connection& source, const QString& table)
      : sql_(QStringLiteral("select * from ") + source.dialect().quote(table)),
        stream_(source.openRowStream(sql_)) {
    if (!stream_) whole_ = source.load(sql_);
  }

  const std::vector<data::Field>& fields() const { return stream_ ? stream_->fields() : whole_.fields; }

  // Hands each part to `take`; returns the number of rows.
  int forEachPart(const std::function<void(const data::LoadedRows&)>& take) {
    if (!stream_) {
      take(whole_);
      return whole_.rowCount;
    }
    int count = 0;
    for (bool more = true; more;) {
      const data::LoadedRows part = data::loadRows(*stream_, kRowsPerPart, more);
      take(part);
      count += part.rowCount;
    }
    return count;
  }

 private:
  static constexpr int kRowsPerPart = 4096;
  QString sql_;
  std::unique_ptr<data::RowStream> stream_;
  data::LoadedRows whole_;
};

}  // namespace

QString importTargetName(const QString& sourceTable) {
  QString name = sourceTable;
  const qsizetype dollar = name.indexOf(u'$');
  if (dollar >= 0) name.remove(dollar, 1);
  return name;
}

TableImportResult importTable(data::Connection& source, const QString& sourceTable,
                              data::Connection& library, const QString& target, ImportRows rows,
                              const ReplaceQuestion& replace) {
  const data::Dialect& dialect = library.dialect();
  const bool replacing = library.tableExists(target);
  if (replacing && !replace(target)) return {};
  SourceRows sourceRows(source, sourceTable);
  // The old table goes in the same transaction, so a failed import leaves it as it was.
  data::TransactionGuard transaction(library);
  if (replacing) library.exec(QStringLiteral("drop table ") + dialect.quote(target));
  library.exec(createTableStatement(dialect, target, sourceRows.fields()));
  int copied = 0;
  if (rows == ImportRows::Copy) {
    const RowInsert insert = rowInsert(dialect, target, sourceRows.fields());
    copied = sourceRows.forEachPart(
        [&](const data::LoadedRows& part) { insertRows(insert, part, library); });
  }
  transaction.commit();
  return {true, copied};
}

}  // namespace qor::definition
