#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::definition {

// What the application properties window shows of one application node: its usys_system row
// and whether field rights may be set (not for external applications).
struct AppProperties {
  int appId = 0;  // usys_system.id
  QString title;
  bool allowFieldRights = true;
  QString databaseAlias;
  QString firstTable;
  QString exeFileName;
  QString createDate;  // as text, "未知" when none
  QString owner;
  QString createPerson;
  QString description;
  bool shared = false;  // ShareFlag
};

// The properties of the application whose usys_system row has that id; an empty title when
// there is no such row.
AppProperties readAppProperties(data::Connection& connection, int appId, bool allowFieldRights);

}  // namespace qor::definition
