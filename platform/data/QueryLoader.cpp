#include "platform/data/QueryLoader.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qor::data {

namespace {

// The kind of a result column from the type the driver reports; text without a length
// is a memo, numbers with decimals are BCD.
Field describeField(const QSqlField& column, const FieldRefinement& refine) {
  Field field;
  field.name = column.name();
  switch (column.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
      field.kind = FieldKind::Smallint;
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
      field.kind = FieldKind::Integer;
      break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      field.kind = FieldKind::Largeint;
      break;
    case QMetaType::Bool:
      field.kind = FieldKind::Boolean;
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      field.kind = column.precision() > 0 ? FieldKind::BCD : FieldKind::Float;
      field.scale = std::max(column.precision(), 0);
      break;
    case QMetaType::QDate:
      field.kind = FieldKind::Date;
      break;
    case QMetaType::QTime:
      field.kind = FieldKind::Time;
      break;
    case QMetaType::QDateTime:
      field.kind = FieldKind::DateTime;
      break;
    case QMetaType::QByteArray:
      field.kind = FieldKind::Blob;
      break;
    case QMetaType::QString:
      field.kind = column.length() > 0 ? FieldKind::String : FieldKind::Memo;
      field.size = std::max(column.length(), 0);
      break;
    default:
      field.kind = FieldKind::Unknown;
      break;
  }
  if (refine) refine(column, field);
  field.readOnly = column.isAutoValue();
  if (field.readOnly) field.kind = FieldKind::AutoInc;
  return field;
}

}  // namespace

bool loadFromQuery(QSqlQuery& query, const FieldRefinement& refine, LoadedRows& rows) {
  const QSqlRecord record = query.record();
  for (int i = 0; i < record.count(); ++i) {
    rows.fields.push_back(describeField(record.field(i), refine));
    rows.columns.emplace_back(ColumnValues::cellTypeFor(rows.fields.back().kind));
  }
  while (query.next()) {
    for (int i = 0; i < record.count(); ++i) rows.columns[i].append(query.value(i));
    ++rows.rowCount;
  }
  return !query.lastError().isValid();
}

}  // namespace qor::data
