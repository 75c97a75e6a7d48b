/*
 * Reads an application's cascades from the dictionary and looks up the child values that a parent
 * value selects. readCascades runs one library query over usys_dict and builds a Cascade from each
 * row. childValues then uses that Cascade's table and column names to build a distinct select,
 * with the parent value bound as a parameter.
 */
#include "forms/Cascades.h"

#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::forms {
namespace {

// "code,name" names the parent column by its second part; a single name is the column.
QString parentColumnOf(const QString& fromFieldName) {
  const qsizetype comma = fromFieldName.indexOf(u',');
  // Only the first comma splits: "code, name" gives "name", "name" gives "name", and "a,b,c" gives
  // "b,c".
  return (comma < 0 ? fromFieldName : fromFieldName.mid(comma + 1)).trimmed();
}

}  // namespace

QList<Cascade> readCascades(data::Connection& connection, const QString& appTitle) {
  const QString sql = core::librarySql(
      connection,
      QStringLiteral("Select {EField},{FromTable},{FromFieldName},{ChildField},{RField} "
                     "from {usys_dict} where {TableName}=:HostTableName "
                     "and {RField}<>'' and {ChildField}<>''"));
  QList<Cascade> cascades;
  // The query runs inside core::unlessMissing; the header states that a dictionary lacking these
  // columns yields an empty list rather than an error.
  core::unlessMissing(
      [&] {
        core::forEachRow(
            connection, sql, {{QStringLiteral("HostTableName"), appTitle}},
            [&](const data::Recordset& row) {
              // Values are taken by position in the select: EField, FromTable, FromFieldName,
              // ChildField, RField, in Cascade's member order. Each is trimmed, FromFieldName's
              // part inside parentColumnOf.
              cascades.append({row.value(0).toString().trimmed(), row.value(1).toString().trimmed(),
                               parentColumnOf(row.value(2).toString()),
                               row.value(3).toString().trimmed(),
                               row.value(4).toString().trimmed()});
            });
        return true;
      },
      false);
  return cascades;
}

QStringList childValues(data::Connection& connection, const Cascade& cascade,
                        const QString& parentValue) {
  const auto rows = data::openRecordset(
      connection,
      QStringLiteral("Select distinct ") + core::quotedName(connection, cascade.childColumn) +
          QStringLiteral(" from ") + core::quotedName(connection, cascade.table) +
          QStringLiteral(" where ") + core::quotedName(connection, cascade.parentColumn) +
          QStringLiteral("=:HostField"),
      {{QStringLiteral("HostField"), parentValue.section(u'|', 0, 0).trimmed()}});
  QStringList values;
  // The loop starts at first() and stops at eof, so an empty result gives an empty list; values
  // keep the order the database returns.
  for (rows->first(); !rows->eof(); rows->next()) values << rows->value(0).toString();
  return values;
}

}  // namespace qor::forms
