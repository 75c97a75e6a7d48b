#pragma once

#include <QString>

#include "platform/data/Params.h"

namespace qor::core {
struct UserState;
}
namespace qor::data {
class Connection;
}

namespace qor::grid {

// Department and ordinary users (levels 2 and 3) see only their group's records of a table
// that has the application's department column. The group is a bound value, never text of
// the statement, so a group name with quotes restricts exactly to that group.
struct DepartmentRestriction {
  QString field;
  QString group;
  bool isEmpty() const { return field.isEmpty(); }
};

DepartmentRestriction departmentRestriction(data::Connection& connection,
                                            const core::UserState& user, const QString& table,
                                            const QString& deptField);

// The statement of a grid window: "select <field list> from <table>" (every column when the
// list is empty), the department restriction as a bound condition, then a second line of
// " " and the tail.
struct GridStatement {
  QString sql;
  data::Params params;
};

GridStatement gridStatement(const data::Connection& connection, const QString& table,
                            const QString& fieldList, const DepartmentRestriction& restriction,
                            const QString& tail);

// The record filter the grid applies: the filter with every " IS " (any case) read as " = ",
// which the filter language compares with null as well; " IS NOT " stays.
QString recordFilter(const QString& fullFilter);

}  // namespace qor::grid
