#include "grid/DuplicateGroupRows.h"

#include <QStringList>

#include "platform/data/Dialect.h"

namespace qor::grid {

namespace {

bool isEmptyValue(const QVariant& value, data::FieldKind kind) {
  return value.isNull() || (data::isTextKind(kind) && value.toString().isEmpty());
}

QString emptyCondition(const QString& column, data::FieldKind kind) {
  if (!data::isTextKind(kind)) return column + QStringLiteral(" is null");
  return QStringLiteral("(") + column + QStringLiteral(" is null or ") + column +
         QStringLiteral(" = '')");
}

}  // namespace

GroupRowsStatement groupRowsStatement(const data::Dialect& dialect, const QString& table,
                                      const QList<ComparedField>& fields,
                                      const QVariantList& values) {
  GroupRowsStatement statement;
  QStringList conditions;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const ComparedField& field = fields[i];
    const QString column = dialect.quote(field.name);
    const QVariant value = values.value(i);
    if (isEmptyValue(value, field.kind)) {
      conditions.append(emptyCondition(column, field.kind));
      continue;
    }
    const QString name = QStringLiteral("Value%1").arg(i + 1);
    const QString placeholder = u':' + name;
    conditions.append(data::isDateKind(field.kind)
                          ? dialect.sameMoment(column, placeholder, field.kind)
                          : column + QStringLiteral(" = ") + placeholder);
    statement.params.append({name, value});
  }
  statement.sql = QStringLiteral("select * from ") + dialect.quote(table);
  if (!conditions.isEmpty())
    statement.sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
  return statement;
}

}  // namespace qor::grid
