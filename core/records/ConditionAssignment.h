#pragma once

#include <QString>

namespace qor::data {
class Recordset;
}

namespace qor::core {

// Gives the dataset's current (new) record the values a filter condition names: for up to
// three "field='value'" parts joined by "and" ("分类='A' and 部门='B'"), field names may be
// [bracketed]. The first part that cannot be assigned ends the operation silently.
void AssignFromCondition(const QString& condition, data::Recordset& dataset);

}  // namespace qor::core
