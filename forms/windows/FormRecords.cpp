#include "forms/windows/FormRecords.h"

#include "core/library/AppContext.h"
#include "core/records/DepartmentRestriction.h"
#include "grid/GridStatement.h"
#include "platform/data/Recordset.h"

namespace qor::forms {

std::unique_ptr<data::Recordset> openFormRecords(core::AppContext& context, const QString& table,
                                                 const QString& filter) {
  data::Connection& connection = *context.connection;
  const core::DepartmentRestriction restriction =
      context.state.bareLibrary ? core::DepartmentRestriction{}
                                : core::departmentRestriction(connection, context.user, table, context.app.deptField);
  const grid::GridStatement statement = grid::gridStatement(connection, table, context.app.fieldList, restriction);
  auto records = std::make_unique<data::Recordset>(connection);
  records->setSql(statement.sql, statement.params);
  records->setLoadInBackground(true);
  records->open();
  const QString recordFilter = grid::recordFilter(filter.trimmed());
  if (!recordFilter.isEmpty()) {
    records->setFilter(recordFilter);
    records->setFiltered(true);
  }
  return records;
}

}  // namespace qor::forms
