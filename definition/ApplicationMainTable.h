#pragma once

#include <QString>
#include <optional>

namespace qor::data {
class Connection;
}

namespace qor::definition {

// An application's main table (FirstTable) and the fields it works with (FirstFieldList).
struct ApplicationMainTable {
  QString name;       // trimmed
  QString fieldList;  // blank means every field

  // The test is a substring test on purpose: FirstFieldList is text the user typed ("编号,名称"
  // or "编号 名称"), and the fields it mentions are the ones wanted. A blank list means every
  // field. Without case.
  bool mentions(const QString& field) const;
};

// The main table of the application of that title; none when it has none. Errors reach the
// caller.
std::optional<ApplicationMainTable> applicationMainTable(data::Connection& connection,
                                                         const QString& appTitle);

}  // namespace qor::definition
