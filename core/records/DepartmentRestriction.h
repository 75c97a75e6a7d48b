#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::core {

struct UserState;

// Department and ordinary users (levels 2 and 3) see only their group's records of a table
// that has the application's department column; everybody else sees all. Callers bind the
// group as a value or quote it as a literal, never splice it as it is.
struct DepartmentRestriction {
  QString field;
  QString group;
  bool isEmpty() const { return field.isEmpty(); }
};

DepartmentRestriction departmentRestriction(data::Connection& connection, const UserState& user,
                                            const QString& table, const QString& deptField);

}  // namespace qor::core
