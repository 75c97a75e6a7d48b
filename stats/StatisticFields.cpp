/*
 * Works out which fields a table's statistics window and its queries may use, from the table's
 * columns and the dictionary. Both readers first load the table with a condition that matches no
 * row, so only field names and kinds come back. Captions come from the dictionary unless the
 * library is bare. readStatisticsSetup sorts text and date fields by kind, then keeps the listed
 * statistics fields the table really has and gives date ones their age bands; when nothing is
 * listed, it falls back to every countable field. readQueryFields keeps countable fields in table
 * order.
 */
#include "stats/StatisticFields.h"

#include <QHash>

#include "core/dictionary/CaptionServices.h"
#include "core/dictionary/StatisticsServices.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/LoadedRows.h"
#include "platform/data/Recordset.h"

namespace qor::stats {
namespace {

using data::FieldKind;

// Countable means a kind with values to count or compare, so unknown kinds, auto-increment, blobs
// and both memo kinds are left out; the fallback statistics and the query fields both use this
// test.
bool isCountableKind(FieldKind kind) {
  return kind != FieldKind::Unknown && kind != FieldKind::AutoInc && !data::isBlobKind(kind) &&
         kind != FieldKind::Memo && kind != FieldKind::FmtMemo;
}

// The "where 1=0" makes the engine return the column list with no rows, so names and kinds cost no
// data.
data::LoadedRows tableShape(data::Connection& connection, const QString& table) {
  return connection.load(QStringLiteral("select * from ") + core::quotedName(connection, table) +
                         QStringLiteral(" where 1=0"));
}

// A bare library has no dictionary captions, so the field name is the caption; otherwise the
// dictionary caption is used without surrounding spaces.
QString fieldCaption(data::Connection& connection, core::LibraryKind library, const QString& title,
                     const QString& field) {
  return library == core::LibraryKind::Bare
             ? field
             : core::GetFieldCaption(connection, library, title, field).trimmed();
}

// The band lines of the application's date statistics fields, by field.
QHash<QString, QString> bandLines(data::Connection& connection, const QString& title) {
  QHash<QString, QString> lines;
  core::forEachRow(
      connection,
      core::librarySql(connection,
                       QStringLiteral("select {EField},{Range} from {usys_dict} "
                                      "where {TableName}=:Title and "
                                      "{CountFlag}=:HostCountFlag and {type}=:DateStr")),
      {{QStringLiteral("Title"), title},
       {QStringLiteral("HostCountFlag"), true},
       {QStringLiteral("DateStr"), QStringLiteral("日期时间")}},
      [&](const data::Recordset& row) {
        // Keys are upper-cased, like the kinds table in readStatisticsSetup, so lookups ignore the
        // case the dictionary used; a later row for the same field replaces an earlier one.
        lines.insert(row.value(0).toString().toUpper(), row.value(1).toString());
      });
  return lines;
}

}  // namespace

bool StatisticField::isNumeric() const {
  return data::isNumericKind(kind) || kind == FieldKind::Bytes;
}

StatisticsSetup readStatisticsSetup(data::Connection& connection, core::LibraryKind library,
                                    const QString& title, const QString& table) {
  const data::LoadedRows shape = tableShape(connection, table);
  // Kinds keyed by upper-cased name, so a listed field is found whatever its case in the
  // dictionary.
  QHash<QString, FieldKind> kinds;
  StatisticsSetup setup;
  const auto caption = [&](const QString& field) {
    return fieldCaption(connection, library, title, field);
  };
  for (const data::Field& field : shape.fields) {
    kinds.insert(field.name.toUpper(), field.kind);
    // A field lands in at most one of textFields and dateFields, and fields of other kinds in
    // neither; both lists are filled before the early return below, so the fallback keeps them
    // too.
    if (field.kind == FieldKind::String || field.kind == FieldKind::WideString ||
        field.kind == FieldKind::FixedChar)
      setup.textFields.append({field.name, caption(field.name), field.kind, {}});
    if (field.kind == FieldKind::Date || field.kind == FieldKind::DateTime)
      setup.dateFields.append({field.name, caption(field.name), field.kind, {}});
  }

  const core::StatFields listed = core::GetStatFields(connection, library, title);
  // Nothing listed: every countable field becomes a statistic captioned by its own name, and no
  // band lines are read.
  if (listed.fields.isEmpty()) {
    for (const data::Field& field : shape.fields)
      if (isCountableKind(field.kind))
        setup.statistics.append({field.name, field.name, field.kind, {}});
    return setup;
  }
  const QHash<QString, QString> bands = bandLines(connection, title);
  // listed.captions is indexed in step with listed.fields, so it must hold at least as many
  // entries.
  for (int i = 0; i < listed.fields.size(); ++i) {
    const QString key = listed.fields[i].toUpper();
    // A dictionary entry for a column this table lacks is skipped without notice.
    if (!kinds.contains(key)) continue;
    StatisticField field{listed.fields[i], listed.captions[i], kinds.value(key), {}};
    if (field.kind == FieldKind::Date || field.kind == FieldKind::DateTime)
      field.bands = parseAgeBands(bands.value(key));
    setup.statistics.append(field);
  }
  return setup;
}

QList<QueryField> readQueryFields(data::Connection& connection, core::LibraryKind library,
                                  const QString& title, const QString& table) {
  QList<QueryField> fields;
  for (const data::Field& field : tableShape(connection, table).fields) {
    if (!isCountableKind(field.kind) ||
        field.name.compare(QStringLiteral("ShareMemo"), Qt::CaseInsensitive) == 0)
      continue;
    fields.append({field.name, fieldCaption(connection, library, title, field.name), field.kind});
  }
  return fields;
}

}  // namespace qor::stats
