/*
 * Fills a template's mapping table with one row per field of the table it was registered with,
 * unless the template already has rows there. The field list comes from an empty read of that
 * table. It is filtered by the application's main table when there is one, and the inserts run in
 * one transaction.
 */
#include "definition/TemplateMappings.h"

#include "core/sql/LibrarySql.h"
#include "definition/ApplicationMainTable.h"
#include "definition/TemplateKinds.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::definition {
namespace {

// True when any mapping row already carries this template's id. The column and table names are
// quoted for the connection's dialect.
bool hasMappings(data::Connection& connection, const TemplateRegistry& registry, int templateId) {
  return core::hasRow(connection,
                      QStringLiteral("select %1 from %2 where %1=:TableId")
                          .arg(core::quotedName(connection, QStringLiteral("Tableid")),
                               core::quotedName(connection, registry.mappingTable)),
                      {{QStringLiteral("TableId"), templateId}});
}

// Word: the bookmark named as the field; Excel: the next column.
QVariant mappedPlace(const TemplateRegistry& registry, const QString& field, int position) {
  // Excel places are the running count of fields written, so skipped fields leave no gap: fields
  // A, B, C with B left out map A to 1 and C to 2.
  return registry.kind == TemplateKind::Excel ? QVariant(position) : QVariant(field);
}

}  // namespace

int generateTemplateMappings(data::Connection& connection, const TemplateRegistry& registry,
                             const MappedTemplate& mapped) {
  if (hasMappings(connection, registry, mapped.id)) return 0;
  // The "where 1=0" clause returns no rows, only the column list. This read comes before the
  // transaction, so a table that cannot be read writes nothing.
  const auto fields =
      data::openRecordset(connection, QStringLiteral("select * from ") +
                                          core::quotedName(connection, mapped.table.trimmed()) +
                                          QStringLiteral(" where 1=0"));
  const auto application = applicationMainTable(connection, mapped.appTitle);
  const QString insert = QStringLiteral("insert into %1 (%2,%3,%4) values (:TableId,:Field,:Place)")
                             .arg(core::quotedName(connection, registry.mappingTable),
                                  core::quotedName(connection, QStringLiteral("Tableid")),
                                  core::quotedName(connection, QStringLiteral("Field")),
                                  core::quotedName(connection, registry.mappingColumn));
  data::TransactionGuard transaction(connection);
  int written = 0;
  for (int i = 0; i < fields->fieldCount(); ++i) {
    const QString name = fields->field(i).name;
    // Without an application main table every field is mapped; with one, only the fields it
    // mentions.
    if (application && !application->mentions(name)) continue;
    ++written;
    connection.exec(insert, {{QStringLiteral("TableId"), mapped.id},
                             {QStringLiteral("Field"), name},
                             {QStringLiteral("Place"), mappedPlace(registry, name, written)}});
  }
  // Committing only after the loop means a failed insert leaves none of this template's rows
  // behind.
  transaction.commit();
  return written;
}

}  // namespace qor::definition
