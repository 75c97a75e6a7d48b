#include "core/dictionary/FieldListServices.h"

#include "core/dictionary/DefaultValues.h"
#include "core/library/UserState.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

// Rows of the application and public rows, whose title is NULL or empty.
const QLatin1String kAppOrPublicRows(
    "where (({TableName} is null) or ({TableName}='') or ({TableName}=:Tablestr))");

// The selected rows whose field is in fieldList, handed to visit with the trimmed field name
// (the first column of the statement).
void forEachListedRow(
    data::Connection& connection, const QString& columns, const QString& extraCondition,
    const QString& appTitle, const QString& fieldList,
    const std::function<void(const QString& field, const data::Recordset& row)>& visit) {
  const QString sql =
      librarySql(connection, QStringLiteral("Select ") + columns +
                                 QStringLiteral(" from {usys_dict}\n") + kAppOrPublicRows) +
      QStringLiteral(" and ") + extraCondition;
  forEachRow(connection, sql, {{QStringLiteral("Tablestr"), appTitle}},
             [&](const data::Recordset& row) {
               const QString field = row.value(0).toString().trimmed();
               if (isListedField(field, fieldList)) visit(field, row);
             });
}

QStringList flaggedFields(data::Connection& connection, const QString& flag,
                          const QString& appTitle, const QString& fieldList) {
  QStringList fields;
  forEachListedRow(connection, QStringLiteral("{EField}"), flagIsSet(connection, flag), appTitle,
                   fieldList,
                   [&](const QString& field, const data::Recordset&) { fields.append(field); });
  return fields;
}

}  // namespace

RequiredFields GetRequiredFields(data::Connection& connection, const QString& appTitle,
                                 const QString& fieldList) {
  RequiredFields required;
  forEachListedRow(connection, QStringLiteral("{EField},{CField}"),
                   flagIsSet(connection, QStringLiteral("IsNull")), appTitle, fieldList,
                   [&](const QString& field, const data::Recordset& row) {
                     const QString caption = row.value(1).toString().trimmed();
                     required.fields.append(field);
                     required.captions.append(caption.isEmpty() ? field : caption);
                   });
  return required;
}

FieldValues GetDefaultValues(data::Connection& connection, const QString& appTitle,
                             const QString& fieldList, const UserState& user) {
  FieldValues defaults;
  // A NULL default fails the comparison and is left out, as an empty one is.
  forEachListedRow(connection, QStringLiteral("{EField},{DefaultValue}"),
                   librarySql(connection, QStringLiteral("{DefaultValue}<>''")), appTitle,
                   fieldList, [&](const QString& field, const data::Recordset& row) {
                     defaults.append({field, resolveUserDefault(row.value(1).toString(), user)});
                   });
  return defaults;
}

QStringList GetUniqueFields(data::Connection& connection, const QString& appTitle,
                            const QString& fieldList) {
  return flaggedFields(connection, QStringLiteral("isUnique"), appTitle, fieldList);
}

QStringList GetAutoFields(data::Connection& connection, const QString& appTitle,
                          const QString& fieldList) {
  return flaggedFields(connection, QStringLiteral("AutoAdd"), appTitle, fieldList);
}

}  // namespace qor::core
