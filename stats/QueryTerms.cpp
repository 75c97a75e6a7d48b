#include "stats/QueryTerms.h"

#include <QRegularExpression>

#include "core/sql/LibrarySql.h"

namespace qor::stats {
namespace {

using data::FieldKind;

const char* const kOperators[] = {"=", "<>", ">", ">=", "<", "<="};

bool isWholeNumberKind(FieldKind kind) {
  return kind == FieldKind::Smallint || kind == FieldKind::Integer || kind == FieldKind::Word ||
         kind == FieldKind::AutoInc || kind == FieldKind::Largeint;
}

std::optional<QVariant> typedValue(FieldKind kind, const QString& text) {
  bool ok = true;
  if (isWholeNumberKind(kind)) {
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<QVariant>(number) : std::nullopt;
  }
  if (data::isNumericKind(kind)) {
    const double number = text.trimmed().toDouble(&ok);
    return ok ? std::optional<QVariant>(number) : std::nullopt;
  }
  if (kind == FieldKind::Boolean) {
    const QString flag = text.trimmed().toLower();
    return QVariant(flag == QLatin1String("1") || flag == QLatin1String("true") ||
                    flag == QStringLiteral("是"));
  }
  return QVariant(text);
}

}  // namespace

QString relationCaption(Relation relation) {
  static const QStringList captions{QStringLiteral("等于"), QStringLiteral("不等于"),
                                    QStringLiteral("大于"), QStringLiteral("大于等于"),
                                    QStringLiteral("小于"), QStringLiteral("小于等于"),
                                    QStringLiteral("包含"), QStringLiteral("匹配")};
  return captions[int(relation)];
}

QStringList relationCaptions(FieldKind kind) {
  QStringList captions;
  const Relation last = comparesAsText(kind) ? Relation::Matches : Relation::LessOrEqual;
  for (int relation = 0; relation <= int(last); ++relation)
    captions << relationCaption(Relation(relation));
  return captions;
}

bool comparesAsText(FieldKind kind) {
  return !data::isNumericKind(kind) && !data::isDateKind(kind) && kind != FieldKind::Boolean &&
         kind != FieldKind::Time && kind != FieldKind::Bytes && kind != FieldKind::AutoInc;
}

std::optional<DatePeriod> parseQueryPeriod(const QString& text) {
  static const QRegularExpression yearMonth(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})$"));
  const QString typed = text.trimmed();
  if (typed.size() == 4 && typed.toInt() > 0) {
    const QDate from(typed.toInt(), 1, 1);
    return DatePeriod{from, from.addYears(1)};
  }
  if (const auto match = yearMonth.match(typed); match.hasMatch()) {
    const QDate from(match.captured(1).toInt(), match.captured(2).toInt(), 1);
    if (!from.isValid()) return std::nullopt;
    return DatePeriod{from, from.addMonths(1)};
  }
  static const QRegularExpression isoDay(
      QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
  static const QRegularExpression usDay(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  QDate day;
  if (const auto match = isoDay.match(typed); match.hasMatch())
    day = QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
  else if (const auto match = usDay.match(typed); match.hasMatch())
    day = QDate(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
  if (!day.isValid()) return std::nullopt;
  return DatePeriod{day, day.addDays(1)};
}

QString ConditionTerms::field(const QString& name) const {
  return core::quotedName(connection_, name);
}

QString ConditionTerms::bind(const QVariant& value) {
  const QString name = QStringLiteral("q%1").arg(++bound_);
  params_.append({name, value});
  return QLatin1Char(':') + name;
}

QString ConditionTerms::compare(const QString& name, const QString& op, const QVariant& value) {
  return field(name) + QLatin1Char(' ') + op + QLatin1Char(' ') + bind(value);
}

QString ConditionTerms::comparePeriod(const QString& name, Relation relation,
                                      const DatePeriod& period) {
  const QString ge = QStringLiteral(">=");
  const QString lt = QStringLiteral("<");
  switch (relation) {
    case Relation::NotEqual:
      return QLatin1Char('(') + compare(name, lt, period.from) + QStringLiteral(" or ") +
             compare(name, ge, period.until) + QLatin1Char(')');
    case Relation::Greater:
      return compare(name, ge, period.until);
    case Relation::GreaterOrEqual:
      return compare(name, ge, period.from);
    case Relation::Less:
      return compare(name, lt, period.from);
    case Relation::LessOrEqual:
      return compare(name, lt, period.until);
    default:
      return QLatin1Char('(') + compare(name, ge, period.from) + QStringLiteral(" and ") +
             compare(name, lt, period.until) + QLatin1Char(')');
  }
}

std::optional<QString> ConditionTerms::relate(const QString& name, FieldKind kind,
                                              Relation relation, const QString& value) {
  if (value.isEmpty()) return field(name) + QStringLiteral(" is null");
  if (kind == FieldKind::Date || kind == FieldKind::DateTime) {
    const auto period = parseQueryPeriod(value);
    if (!period) return std::nullopt;
    return comparePeriod(name, relation, *period);
  }
  if (relation == Relation::Contains)
    return compare(name, QStringLiteral("like"), QLatin1Char('%') + value + QLatin1Char('%'));
  if (relation == Relation::Matches)
    return compare(name, QStringLiteral("like"), value + QLatin1Char('%'));
  const auto typed = typedValue(kind, value);
  if (!typed) return std::nullopt;
  return compare(name, QLatin1String(kOperators[int(relation)]), *typed);
}

}  // namespace qor::stats
