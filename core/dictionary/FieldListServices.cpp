#include "core/dictionary/FieldListServices.h"

#include "core/dictionary/DefaultValues.h"
#include "core/dictionary/LibrarySql.h"
#include "core/library/AppContext.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

// Rows of the application and public rows, whose title is NULL or empty.
const char* const kAppOrPublicRows =
    "where (({TableName} is null) or ({TableName}='') or ({TableName}=:Tablestr))";

// The selected rows whose field is in fieldList, handed to visit with the trimmed field name
// (the first column of the statement).
void forEachListedRow(const AppContext& context, const QString& columns, const QString& extraCondition,
                      const QString& appTitle, const QString& fieldList,
                      const std::function<void(const QString& field, const data::Recordset& row)>& visit) {
  const QString sql = librarySql(context, QStringLiteral("Select ") + columns + " from {usys_dict}\n" +
                                              kAppOrPublicRows) +
                      QStringLiteral(" and ") + extraCondition;
  forEachRow(context, sql, {{QStringLiteral("Tablestr"), appTitle}}, [&](const data::Recordset& row) {
    const QString field = row.value(0).toString().trimmed();
    if (isListedField(field, fieldList)) visit(field, row);
  });
}

QStringList flaggedFields(const AppContext& context, const QString& flag, const QString& appTitle,
                          const QString& fieldList) {
  QStringList fields;
  forEachListedRow(context, QStringLiteral("{EField}"), flagIsSet(context, flag), appTitle, fieldList,
                   [&](const QString& field, const data::Recordset&) { fields.append(field); });
  return fields;
}

}  // namespace

RequiredFields GetRequiredFields(const AppContext& context, const QString& appTitle, const QString& fieldList) {
  RequiredFields required;
  forEachListedRow(context, QStringLiteral("{EField},{CField}"), flagIsSet(context, QStringLiteral("IsNull")),
                   appTitle, fieldList, [&](const QString& field, const data::Recordset& row) {
                     const QString caption = row.value(1).toString().trimmed();
                     required.fields.append(field);
                     required.captions.append(caption.isEmpty() ? field : caption);
                   });
  return required;
}

FieldValues GetDefaultValues(const AppContext& context, const QString& appTitle, const QString& fieldList) {
  FieldValues defaults;
  // A NULL default fails the comparison and is left out, as an empty one is.
  forEachListedRow(context, QStringLiteral("{EField},{DefaultValue}"),
                   librarySql(context, QStringLiteral("{DefaultValue}<>''")), appTitle, fieldList,
                   [&](const QString& field, const data::Recordset& row) {
                     defaults.append({field, resolveUserDefault(row.value(1).toString(), context.user)});
                   });
  return defaults;
}

QStringList GetUniqueFields(const AppContext& context, const QString& appTitle, const QString& fieldList) {
  return flaggedFields(context, QStringLiteral("isUnique"), appTitle, fieldList);
}

QStringList GetAutoFields(const AppContext& context, const QString& appTitle, const QString& fieldList) {
  return flaggedFields(context, QStringLiteral("AutoAdd"), appTitle, fieldList);
}

}  // namespace qor::core
