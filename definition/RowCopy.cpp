#include "definition/RowCopy.h"

#include <QDateTime>

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Params.h"
#include "platform/data/RowStream.h"

namespace qor::definition {

namespace {

constexpr int kRowsPerPart = 4096;

// The insert of one row into the target, one named parameter per copied column.
struct RowInsert {
  QString sql;
  QStringList parameters;
};

RowInsert rowInsert(const data::Dialect& dialect, const QString& table,
                    const std::vector<ColumnCopy>& columns) {
  RowInsert insert;
  QStringList names;
  QStringList values;
  for (const ColumnCopy& column : columns) {
    insert.parameters << QStringLiteral("p%1").arg(column.sourceColumn);
    names << dialect.quote(column.targetColumn);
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

// A time of day goes into a date-and-time column on Jet's day zero, as Jet itself stores
// times.
QVariant copiedValue(const data::Field& field, const QVariant& value) {
  if (field.kind != data::FieldKind::Time || value.typeId() != QMetaType::QTime) return value;
  return QDateTime(QDate(1899, 12, 30), value.toTime());
}

}  // namespace

SourceRows::SourceRows(data::Connection& source, const QString& table) {
  const QString sql = QStringLiteral("select * from ") + source.dialect().quote(table);
  stream_ = source.openRowStream(sql);
  if (!stream_) whole_ = source.load(sql);
}

SourceRows::~SourceRows() = default;

const std::vector<data::Field>& SourceRows::fields() const {
  return stream_ ? stream_->fields() : whole_.fields;
}

int SourceRows::forEachPart(const std::function<void(const data::LoadedRows&)>& take) {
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

std::vector<ColumnCopy> copyOfOwnColumns(const std::vector<data::Field>& fields) {
  std::vector<ColumnCopy> columns;
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].kind != data::FieldKind::AutoInc) columns.push_back({int(i), fields[i].name});
  return columns;
}

std::vector<ColumnCopy> copyOfSharedColumns(const std::vector<data::Field>& fields,
                                            const QStringList& targetColumns) {
  std::vector<ColumnCopy> columns;
  for (size_t i = 0; i < fields.size(); ++i)
    for (const QString& target : targetColumns)
      if (target.compare(fields[i].name, Qt::CaseInsensitive) == 0) {
        columns.push_back({int(i), target});
        break;
      }
  return columns;
}

int copyRows(SourceRows& rows, const std::vector<ColumnCopy>& columns, data::Connection& library,
             const QString& table) {
  const RowInsert insert = rowInsert(library.dialect(), table, columns);
  return rows.forEachPart([&](const data::LoadedRows& part) {
    for (int row = 0; row < part.rowCount; ++row) {
      data::Params params;
      params.reserve(qsizetype(columns.size()));
      for (size_t i = 0; i < columns.size(); ++i) {
        const size_t source = size_t(columns[i].sourceColumn);
        params.append({insert.parameters[qsizetype(i)],
                       copiedValue(part.fields[source], part.columns[source].value(row))});
      }
      library.exec(insert.sql, params);
    }
  });
}

}  // namespace qor::definition
