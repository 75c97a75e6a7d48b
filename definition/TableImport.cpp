/*
 * Builds a library table from a source table and, when asked, fills it with the source rows. The
 * replace question is settled first and the source is opened next. Dropping, creating and copying
 * then all run in one transaction, which is committed only when the copy was not stopped.
 */
#include "definition/TableImport.h"

#include "definition/ImportStatement.h"
#include "definition/RowCopy.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/TransactionGuard.h"

namespace qor::definition {

// Removes only the first dollar sign: "a$b$" gives "ab$", and a name without one comes back
// unchanged.
QString importTargetName(const QString& sourceTable) {
  QString name = sourceTable;
  const qsizetype dollar = name.indexOf(u'$');
  if (dollar >= 0) name.remove(dollar, 1);
  return name;
}

TableImportResult importTable(data::Connection& source, const QString& sourceTable,
                              data::Connection& library, const QString& target, ImportRows rows,
                              const ReplaceQuestion& replace, const RowProgress& progress) {
  const data::Dialect& dialect = library.dialect();
  const bool replacing = library.tableExists(target);
  // Keeping an existing table returns the default result (not imported, not cancelled) before the
  // source is even opened.
  if (replacing && !replace(target)) return {};
  SourceRows sourceRows(source, sourceTable);
  // The old table goes in the same transaction, so a failed import leaves it as it was.
  data::TransactionGuard transaction(library);
  if (replacing) library.exec(QStringLiteral("drop table ") + dialect.quote(target));
  library.exec(createTableStatement(dialect, target, sourceRows.fields()));
  // With ImportRows::TableOnly nothing is copied and the result counts zero rows.
  const CopiedRows copied =
      rows == ImportRows::Copy
          ? copyRows(sourceRows, copyOfOwnColumns(sourceRows.fields()), library, target, progress)
          : CopiedRows{};
  if (copied.cancelled) return {false, copied.rows, true};  // the transaction is rolled back
  transaction.commit();
  return {true, copied.rows};
}

}  // namespace qor::definition
