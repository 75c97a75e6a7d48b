#include "core/schema/SystemTables.h"

namespace qor::core {

const QStringList& systemTables() {
  static const QStringList names = {
      "usys_system",     "usys_dict",      "usys_Users",    "usys_orderlist", "usys_displist",
      "usys_dotab",      "usys_dotab1",    "usys_dispfield", "usys_xlstab",   "usys_xlstab1",
      "usys_mastdetail", "usys_usergroup", "usys_log",      "usys_online",    "usys_inform",
      "usys_inform1",    "usys_download",  "usys_setup",    "usys_everyday"};
  return names;
}

bool isSystemTable(const QString& tableName) {
  return systemTables().contains(tableName, Qt::CaseInsensitive);
}

QStringList withoutSystemTables(const QStringList& tableNames) {
  QStringList kept;
  for (const QString& name : tableNames)
    if (!isSystemTable(name)) kept.append(name);
  return kept;
}

}  // namespace qor::core
