/*
 * Lists the record set's fields in order, each paired with its dictionary facts and, when asked,
 * the current user's read and write rights in the current application. Dictionary facts are read
 * only in a resource library.
 */
#include "forms/windows/FormFields.h"

#include <QStringList>

#include "core/library/AppContext.h"
#include "forms/FieldFactsReader.h"
#include "platform/data/Recordset.h"
#include "users/FieldRights.h"

namespace qor::forms {

QList<FormField> formFields(core::AppContext& context, const data::Recordset& records,
                            const QString& appTitle, FieldRightsCheck rights) {
  // All column names are gathered first because readFieldFacts takes the full list for each field.
  QStringList columns;
  for (int i = 0; i < records.fieldCount(); ++i) columns << records.field(i).name;
  const core::LibraryKind library = context.state.libraryKind();
  QList<FormField> fields;
  for (int i = 0; i < records.fieldCount(); ++i) {
    const data::Field& field = records.field(i);
    FieldFacts facts;
    // Outside a resource library, each field's facts keep their defaults.
    if (library == core::LibraryKind::Resource)
      facts = readFieldFacts(*context.connection, library, appTitle, field.name, columns);
    const QString& user = context.user.userName;
    const int appId = context.app.number;
    if (rights.read)
      facts.readable = users::IsFieldReadable(*context.connection, user, appId, field.name);
    // A field is writable unless a write denial is recorded for it.
    if (rights.write)
      facts.writable = !users::IsFieldWriteDenied(*context.connection, user, appId, field.name);
    fields.append({field, facts});
  }
  return fields;
}

}  // namespace qor::forms
