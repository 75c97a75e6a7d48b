#include <QDateTime>
#include <optional>

#include "platform/data/DateParsing.h"
#include "platform/data/VariantTypes.h"
#include "platform/data/filter/FilterEvaluator.h"

namespace qor::data::filter {

namespace {

enum class Domain { Number, Boolean, Date, Time, Text };

Domain domainOf(const QVariant& value) {
  if (isNumberVariant(value)) return Domain::Number;
  switch (value.typeId()) {
    case QMetaType::Bool:
      return Domain::Boolean;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
      return Domain::Date;
    case QMetaType::QTime:
      return Domain::Time;
    default:
      return Domain::Text;
  }
}

bool isIntegral(const QVariant& value) {
  const int type = value.typeId();
  return type != QMetaType::Double && type != QMetaType::Float;
}

template <typename T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNumbers(const QVariant& a, const QVariant& b) {
  if (isIntegral(a) && isIntegral(b)) return threeWay(a.toLongLong(), b.toLongLong());
  return threeWay(a.toDouble(), b.toDouble());
}

QString textOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QDate:
      return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QTime:
      return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
      return QString::number(value.toDouble(), 'g', 15);
    default:
      return value.toString();
  }
}

int compareTexts(const QVariant& a, const QVariant& b) {
  return threeWay(QString::compare(textOf(a), textOf(b), Qt::CaseInsensitive), 0);
}

std::optional<QVariant> numberFromText(const QString& text) {
  bool ok = false;
  const qlonglong whole = text.trimmed().toLongLong(&ok);
  if (ok) return QVariant(whole);
  const double real = text.trimmed().toDouble(&ok);
  if (ok) return QVariant(real);
  return std::nullopt;
}

std::optional<bool> booleanFromLiteral(const QVariant& literal) {
  if (domainOf(literal) == Domain::Number) return literal.toDouble() != 0;
  const QString text = literal.toString().trimmed();
  for (const char* yes : {"true", "yes", "1", "-1"})
    if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return true;
  for (const char* no : {"false", "no", "0"})
    if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
  return std::nullopt;
}

// Dates compare by calendar day and clock time as stored, whatever time zone a
// QDateTime carries; a plain date stands for its midnight.
int compareDates(const QVariant& a, const QVariant& b) {
  auto parts = [](const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return std::pair(v.toDate(), QTime(0, 0));
    const QDateTime dateTime = v.toDateTime();
    return std::pair(dateTime.date(), dateTime.time());
  };
  const auto [dateA, timeA] = parts(a);
  const auto [dateB, timeB] = parts(b);
  const int byDate = threeWay(dateA, dateB);
  return byDate != 0 ? byDate : threeWay(timeA, timeB);
}

int compareNumberField(const QVariant& field, const QVariant& literal) {
  if (domainOf(literal) == Domain::Number) return compareNumbers(field, literal);
  if (domainOf(literal) == Domain::Text)
    if (const auto number = numberFromText(literal.toString()))
      return compareNumbers(field, *number);
  return compareTexts(field, literal);
}

int compareBooleanField(const QVariant& field, const QVariant& literal) {
  if (const auto flag = booleanFromLiteral(literal)) return threeWay(field.toBool(), *flag);
  return compareTexts(field, literal);
}

int compareDateField(const QVariant& field, const QVariant& literal) {
  if (domainOf(literal) == Domain::Date) return compareDates(field, literal);
  if (domainOf(literal) == Domain::Text) {
    const QVariant date = parseDateText(literal.toString());
    if (date.isValid()) return compareDates(field, date);
  }
  return compareTexts(field, literal);
}

int compareTimeField(const QVariant& field, const QVariant& literal) {
  const QTime time = literal.typeId() == QMetaType::QDateTime ? literal.toDateTime().time()
                                                              : parseTimeText(literal.toString());
  if (time.isValid()) return threeWay(field.toTime(), time);
  return compareTexts(field, literal);
}

// A text field compared with a number or a date reads its own text that way when it can.
int compareTextField(const QVariant& field, const QVariant& literal) {
  switch (domainOf(literal)) {
    case Domain::Number:
      if (const auto number = numberFromText(field.toString()))
        return compareNumbers(*number, literal);
      break;
    case Domain::Date:
      if (const QVariant date = parseDateText(field.toString()); date.isValid())
        return compareDates(date, literal);
      break;
    default:
      break;
  }
  return compareTexts(field, literal);
}

int order(const QVariant& field, const QVariant& literal) {
  switch (domainOf(field)) {
    case Domain::Number:
      return compareNumberField(field, literal);
    case Domain::Boolean:
      return compareBooleanField(field, literal);
    case Domain::Date:
      return compareDateField(field, literal);
    case Domain::Time:
      return compareTimeField(field, literal);
    case Domain::Text:
      break;
  }
  return compareTextField(field, literal);
}

}  // namespace

bool compareValue(const QVariant& fieldValue, CompareOp op, const QVariant& literal) {
  const bool isNull = fieldValue.isNull();
  switch (op) {
    case CompareOp::IsNull:
      return isNull;
    case CompareOp::IsNotNull:
      return !isNull;
    default:
      break;
  }
  if (isNull) return false;
  if (op == CompareOp::Like) return matchesWildcard(textOf(fieldValue), literal.toString());
  const int result = order(fieldValue, literal);
  switch (op) {
    case CompareOp::Equal:
      return result == 0;
    case CompareOp::NotEqual:
      return result != 0;
    case CompareOp::Less:
      return result < 0;
    case CompareOp::Greater:
      return result > 0;
    case CompareOp::LessEqual:
      return result <= 0;
    default:
      return result >= 0;
  }
}

}  // namespace qor::data::filter
