/*
 * Opens the form's record set from the grid statement built for the table, field list and
 * department restriction, loading the rows in the background. It then applies the trimmed filter,
 * if there is one.
 */
#include "forms/windows/FormRecords.h"

#include "grid/GridStatement.h"
#include "platform/data/Recordset.h"

namespace qor::forms {

std::unique_ptr<data::Recordset> openFormRecords(data::Connection& connection, const QString& table,
                                                 const QString& fieldList,
                                                 const core::DepartmentRestriction& restriction,
                                                 const QString& filter) {
  const grid::GridStatement statement =
      grid::gridStatement(connection, table, fieldList, restriction);
  auto records = std::make_unique<data::Recordset>(connection);
  // The restriction's values travel as statement parameters rather than inside the SQL text.
  records->setSql(statement.sql, statement.params);
  records->setLoadInBackground(true);
  records->open();
  // A blank filter leaves the records unfiltered. A non-blank one is set only after the record set
  // is open.
  const QString recordFilter = filter.trimmed();
  if (!recordFilter.isEmpty()) {
    records->setFilter(recordFilter);
    records->setFiltered(true);
  }
  return records;
}

}  // namespace qor::forms
