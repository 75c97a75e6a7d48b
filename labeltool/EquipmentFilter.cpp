#include "labeltool/EquipmentFilter.h"

#include <QStringList>

namespace qor::labeltool {

namespace {

QString condition(const QString& alias, const QString& value) {
  QString quoted = value;
  quoted.replace(QLatin1Char('\''), QLatin1String("''"));
  return alias + QLatin1String("='") + quoted + QLatin1Char('\'');
}

}  // namespace

QString equipmentFilter(const std::optional<QString>& category,
                        const std::optional<QString>& department,
                        const std::optional<QString>& state) {
  QStringList conditions;
  if (category) conditions << condition(QStringLiteral("lb"), *category);
  if (department) conditions << condition(QStringLiteral("bm"), *department);
  if (state) conditions << condition(QStringLiteral("syqk"), *state);
  return conditions.join(QLatin1String(" and "));
}

}  // namespace qor::labeltool
