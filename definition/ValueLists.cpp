/*
 * Reads and writes the value lists (Range) held in an application's dictionary rows, which are
 * matched by the application title and the stored EField.
 */
#include "definition/ValueLists.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::definition {

QList<ValueListPage> readValueListPages(data::Connection& connection, const QString& appTitle) {
  QList<ValueListPage> pages;
  core::forEachRow(
      connection,
      core::librarySql(connection,
                       QStringLiteral("Select {Range},{EField},{Type},{CField} from {usys_dict} "
                                      "where {TableName}=:Apptitle")),
      {{QStringLiteral("Apptitle"), appTitle}}, [&pages](const data::Recordset& row) {
        const QString range = row.value(0).toString();
        const QString field = row.value(1).toString();
        // A row is skipped only when its range is blank and its type is set. A row with a range,
        // or with an empty type, becomes a page.
        if (range.trimmed().isEmpty() && !row.value(2).toString().isEmpty()) return;
        const QString caption = row.value(3).toString().trimmed();
        // The field is kept untrimmed because saveValueLists matches it against the stored EField.
        pages.append({caption.isEmpty() ? field.trimmed() : caption, field, range});
      });
  return pages;
}

void saveValueLists(data::Connection& connection, const QString& appTitle,
                    const QList<ValueListPage>& pages) {
  const QString update = core::librarySql(
      connection,
      QStringLiteral(
          "update {usys_dict} set {Range}=:range where {TableName}=:title and {EField}=:EField"));
  data::TransactionGuard transaction(connection);
  // One update per page inside the guard. A page whose field has no dictionary row updates
  // nothing.
  for (const ValueListPage& page : pages)
    connection.exec(update, {{QStringLiteral("range"), page.text},
                             {QStringLiteral("title"), appTitle},
                             {QStringLiteral("EField"), page.field}});
  transaction.commit();
}

}  // namespace qor::definition
