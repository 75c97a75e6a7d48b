#pragma once

#include <QString>

#include "core/records/DepartmentRestriction.h"
#include "platform/data/Params.h"

namespace qor::data {
class Connection;
}

namespace qor::grid {

using core::DepartmentRestriction;

// A condition of a statement with the values of its placeholders.
struct BoundCondition {
  QString text;
  data::Params params;
};

// Both conditions joined by " and " (either may be empty).
BoundCondition bothConditions(const BoundCondition& first, const BoundCondition& second);

// The statement of a grid window: "select <field list> from <table>" (every column when the
// list is empty) restricted to the user's department (bound, so a group name with quotes
// restricts exactly to that group) and to the window's own condition (the birthdays of the
// birthday mode), when it has one.
struct GridStatement {
  QString sql;
  data::Params params;
};

GridStatement gridStatement(const data::Connection& connection, const QString& table,
                            const QString& fieldList, const DepartmentRestriction& restriction,
                            const BoundCondition& condition = {});

// The condition of the group tree's statements: the window's full filter and the
// department restriction, bound as in the grid statement.
BoundCondition groupTreeCondition(const data::Connection& connection, const QString& fullFilter,
                                  const DepartmentRestriction& restriction);

}  // namespace qor::grid
