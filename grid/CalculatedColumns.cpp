#include "grid/CalculatedColumns.h"

#include <cmath>

#include "core/util/Dates.h"
#include "grid/ExpressionTerms.h"

namespace qor::grid {
namespace {

constexpr int kMaxOperands = 11;

double operandValue(const QString& operand, const ColumnLookup& columnValue) {
  const std::optional<QVariant> column = columnValue(operand);
  const QString text = column ? column->toString() : operand;
  bool isNumber = false;
  const double value = text.trimmed().toDouble(&isNumber);
  return isNumber ? value : 0.0;
}

// The age in completed years of the date in the named column; empty for no valid date.
QString ageOf(const QString& column, const ColumnLookup& columnValue, const QDate& today) {
  const std::optional<QVariant> value = columnValue(column);
  if (!value) return {};
  QDate date = value->toDate();
  if (!date.isValid()) date = QDate::fromString(value->toString().trimmed(), Qt::ISODate);
  if (!date.isValid()) return {};
  return QString::number(util::YearsSince(date, today));
}

// Left to right without precedence; nothing when an operation fails.
std::optional<double> evaluate(const ExpressionTerms& terms, const ColumnLookup& columnValue) {
  double result = operandValue(terms.operands.front(), columnValue);
  for (int i = 0; i < terms.operators.size(); ++i) {
    const double operand = operandValue(terms.operands[i + 1], columnValue);
    switch (terms.operators[i].unicode()) {
      case u'+':
        result += operand;
        break;
      case u'-':
        result -= operand;
        break;
      case u'*':
        result *= operand;
        break;
      default:
        if (operand == 0.0) return std::nullopt;
        result /= operand;
    }
  }
  if (!std::isfinite(result)) return std::nullopt;
  return result;
}

// A whole number as an integer; any other with two decimals and no zero before the point,
// as the mask "##.00" writes it (0.5 -> ".50").
QString formatResult(double value) {
  if (value == std::floor(value)) return QString::number(static_cast<qint64>(std::llround(value)));
  QString text = QString::number(value, 'f', 2);
  if (text.startsWith(QLatin1String("0.")))
    text.remove(0, 1);
  else if (text.startsWith(QLatin1String("-0.")))
    text.remove(1, 1);
  return text;
}

}  // namespace

CalculatedColumn calculatedColumn(int n, const QString& setting) {
  CalculatedColumn column;
  column.fieldName = QStringLiteral("CalcField") + QString::number(n);
  const qsizetype colon = setting.indexOf(u':');
  column.captionFromSetting = colon >= 0;
  column.caption = column.captionFromSetting ? setting.left(colon)
                                             : QStringLiteral("计算") + QString::number(n + 1);
  column.expression = calculatedExpression(setting);
  return column;
}

QString calculatedExpression(const QString& setting) {
  const qsizetype colon = setting.indexOf(u':');
  return colon < 0 ? setting : setting.mid(colon + 1);
}

QString calculatedText(const QString& expression, int recordNumber, const ColumnLookup& columnValue,
                       const QDate& today) {
  if (expression.trimmed().isEmpty()) return {};
  if (expression.trimmed() == QStringLiteral("序号")) return QString::number(recordNumber);
  const ExpressionTerms terms = splitExpressionTerms(expression, kMaxOperands);
  if (terms.operands.front().toLower() == QLatin1String("now"))
    return terms.operands.size() < 2 ? QString() : ageOf(terms.operands[1], columnValue, today);
  const std::optional<double> result = evaluate(terms, columnValue);
  return result ? formatResult(*result) : QString();
}

}  // namespace qor::grid
