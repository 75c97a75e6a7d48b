#include "core/schema/SystemTables.h"

namespace qor::core {

const QStringList& systemTables() {
  static const QStringList names = {
      QStringLiteral("usys_system"),     QStringLiteral("usys_dict"),
      QStringLiteral("usys_Users"),      QStringLiteral("usys_orderlist"),
      QStringLiteral("usys_displist"),   QStringLiteral("usys_dotab"),
      QStringLiteral("usys_dotab1"),     QStringLiteral("usys_dispfield"),
      QStringLiteral("usys_xlstab"),     QStringLiteral("usys_xlstab1"),
      QStringLiteral("usys_mastdetail"), QStringLiteral("usys_usergroup"),
      QStringLiteral("usys_log"),        QStringLiteral("usys_online"),
      QStringLiteral("usys_inform"),     QStringLiteral("usys_inform1"),
      QStringLiteral("usys_download"),   QStringLiteral("usys_setup"),
      QStringLiteral("usys_everyday")};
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
