#pragma once

#include <QString>

#include "core/records/DepartmentRestriction.h"
#include "platform/data/Params.h"

namespace qor::data {
class Connection;
}

namespace qor::grid {

using core::DepartmentRestriction;

// The statement of a grid window: "select <field list> from <table>" (every column when the
// list is empty), the department restriction as a bound condition (a group name with quotes
// restricts exactly to that group), then a second line of " " and the tail.
struct GridStatement {
  QString sql;
  data::Params params;
};

GridStatement gridStatement(const data::Connection& connection, const QString& table,
                            const QString& fieldList, const DepartmentRestriction& restriction,
                            const QString& tail);

// The condition of the group tree's statements: the window's full filter and the
// department restriction, bound as in the grid statement.
struct BoundCondition {
  QString text;
  data::Params params;
};
BoundCondition groupTreeCondition(const data::Connection& connection, const QString& fullFilter,
                                  const DepartmentRestriction& restriction);

// The record filter the grid applies: the filter with every " IS " (any case) read as " = ",
// which the filter language compares with null as well; " IS NOT " stays.
QString recordFilter(const QString& fullFilter);

}  // namespace qor::grid
