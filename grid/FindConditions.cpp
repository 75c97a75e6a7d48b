#include "grid/FindConditions.h"

#include "platform/data/DateParsing.h"
#include "platform/data/Field.h"

namespace qor::grid {
namespace {

using data::FieldKind;

bool isNumber(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

// The kinds whose values the find compares as numbers.
bool comparesAsNumber(FieldKind kind) {
  return kind == FieldKind::Smallint || kind == FieldKind::Integer || kind == FieldKind::Word ||
         kind == FieldKind::Float || kind == FieldKind::Largeint;
}

// The kinds whose filter literal is never a pattern.
bool isPlainValueKind(FieldKind kind) {
  return kind == FieldKind::Smallint || kind == FieldKind::Integer || kind == FieldKind::Float ||
         kind == FieldKind::Date || kind == FieldKind::AutoInc || kind == FieldKind::Largeint;
}

QString operatorOf(Relation relation) {
  switch (relation) {
    case Relation::Greater:
      return QStringLiteral(">");
    case Relation::GreaterEqual:
      return QStringLiteral(">=");
    case Relation::Less:
      return QStringLiteral("<");
    case Relation::LessEqual:
      return QStringLiteral("<=");
    case Relation::NotEqual:
      return QStringLiteral("<>");
    case Relation::Equal:
    case Relation::Like:
      break;
  }
  return QStringLiteral("=");
}

template <typename T>
bool compare(const T& left, Relation relation, const T& right) {
  switch (relation) {
    case Relation::Equal:
      return left == right;
    case Relation::Greater:
      return left > right;
    case Relation::GreaterEqual:
      return left >= right;
    case Relation::Less:
      return left < right;
    case Relation::LessEqual:
      return left <= right;
    case Relation::NotEqual:
      return left != right;
    case Relation::Like:
      break;
  }
  return false;
}

}  // namespace

const QStringList& relationCaptions() {
  static const QStringList captions{QStringLiteral("等于"),     QStringLiteral("大于"),
                                    QStringLiteral("大于等于"), QStringLiteral("小于"),
                                    QStringLiteral("小于等于"), QStringLiteral("不等于"),
                                    QStringLiteral("模糊")};
  return captions;
}

bool filterNeedsNumber(FieldKind kind) {
  return kind == FieldKind::Smallint || kind == FieldKind::Integer || kind == FieldKind::Float ||
         kind == FieldKind::Largeint;
}

bool filterValueFits(FieldKind kind, const QString& value) {
  return value.isEmpty() || !filterNeedsNumber(kind) || isNumber(value);
}

bool findValueFits(FieldKind kind, const QString& value) {
  if (value.isEmpty()) return true;
  if (kind == FieldKind::Date)
    return isNumber(value) || data::parseDateText(value.trimmed()).isValid();
  return !filterNeedsNumber(kind) || isNumber(value);
}

QString findBarCondition(const QString& field, FieldKind kind, Relation relation,
                         const QString& value) {
  const QString name = QLatin1Char('[') + field + QLatin1Char(']');
  if (value.isEmpty()) return name + operatorOf(relation) + QStringLiteral("null");
  QString literal = value;
  literal.replace(QLatin1Char('\''), QStringLiteral("''"));
  // The filter language matches patterns with LIKE only; "=" compares exactly.
  if (relation == Relation::Like && !isPlainValueKind(kind))
    return name + QStringLiteral(" LIKE '") + literal + QStringLiteral("*'");
  return name + operatorOf(relation) + QLatin1Char('\'') + literal + QLatin1Char('\'');
}

QString narrowedFilter(const QString& fullFilter, const QString& condition) {
  if (fullFilter.trimmed().isEmpty()) return condition;
  return QLatin1Char('(') + fullFilter + QStringLiteral(") and (") + condition + QLatin1Char(')');
}

QString narrowingCondition(const QString& fullFilter, const QString& filter) {
  if (fullFilter.trimmed().isEmpty()) return filter;
  const QString head = QLatin1Char('(') + fullFilter + QStringLiteral(") and (");
  if (!filter.startsWith(head) || !filter.endsWith(QLatin1Char(')'))) return {};
  return filter.mid(head.size(), filter.size() - head.size() - 1);
}

bool findMatches(const data::Field& field, const QVariant& value, Relation relation,
                 const QString& typed) {
  const QString text = value.isNull() ? QString() : data::formatFieldValue(field, value, true);
  if (typed.isEmpty()) return text.isEmpty();
  if (relation == Relation::Like) return text.toUpper().contains(typed.toUpper());
  if (comparesAsNumber(field.kind)) {
    if (value.isNull()) return false;
    return compare(value.toDouble(), relation, typed.trimmed().toDouble());
  }
  return compare(text, relation, typed);
}

}  // namespace qor::grid
