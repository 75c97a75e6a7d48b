#include "grid/GroupConditions.h"

#include "grid/FindConditions.h"

namespace qor::grid {
namespace {

QString levelCondition(const QString& field, QString value) {
  const QString name = QLatin1Char('[') + field + QLatin1Char(']');
  if (value.isEmpty())
    return QLatin1Char('(') + name + QStringLiteral(" = null or ") + name + QStringLiteral("='')");
  value.replace(QLatin1Char('\''), QStringLiteral("''"));
  return name + QStringLiteral("='") + value + QLatin1Char('\'');
}

}  // namespace

QString groupNodeFilter(const QStringList& fields, const QStringList& values,
                        const QString& windowFilter) {
  if (values.isEmpty()) return windowFilter;
  QStringList conditions;
  for (qsizetype level = 0; level < values.size() && level < fields.size(); ++level)
    conditions << levelCondition(fields[level], values[level]);
  return narrowedFilter(windowFilter, conditions.join(QStringLiteral(" and ")));
}

}  // namespace qor::grid
