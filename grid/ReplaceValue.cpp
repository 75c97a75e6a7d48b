#include "grid/ReplaceValue.h"

#include <cmath>
#include <variant>

#include "grid/ExpressionTerms.h"
#include "platform/data/DelphiFormat.h"
#include "platform/data/VariantTypes.h"

namespace qor::grid {
namespace {

// An intermediate result: a number or a text.
using Operand = std::variant<double, QString>;

Operand operandOf(const QString& operand, const ColumnLookup& columnValue) {
  if (const std::optional<QVariant> column = columnValue(operand)) {
    if (data::isNumberVariant(*column)) return column->toDouble();
    return column->toString();
  }
  bool isNumber = false;
  const double number = operand.toDouble(&isNumber);
  if (isNumber) return number;
  return operand;
}

QString textOf(const Operand& operand) {
  if (const double* number = std::get_if<double>(&operand)) return data::floatToText(*number);
  return std::get<QString>(operand);
}

std::optional<Operand> combine(const Operand& left, QChar op, const Operand& right) {
  const double* a = std::get_if<double>(&left);
  const double* b = std::get_if<double>(&right);
  const bool numbers = a && b;
  switch (op.unicode()) {
    case u'+':
      if (numbers) return *a + *b;
      return textOf(left) + textOf(right);
    case u'-': {
      if (numbers) return *a - *b;
      QString text = textOf(left);
      const QString removed = textOf(right);
      const qsizetype at = removed.isEmpty() ? -1 : text.indexOf(removed);
      if (at >= 0) text.remove(at, removed.size());
      return text;
    }
    case u'*':
      if (numbers) return *a * *b;
      return std::nullopt;
    default:
      if (numbers && *b != 0.0) return *a / *b;
      return std::nullopt;
  }
}

}  // namespace

QString replaceFirstOccurrence(const QString& text, const QString& search,
                               const QString& replacement, Qt::CaseSensitivity caseSensitivity) {
  const qsizetype at = search.isEmpty() ? -1 : text.indexOf(search, 0, caseSensitivity);
  if (at < 0) return text;
  QString result = text;
  return result.replace(at, search.size(), replacement);
}

QString fieldExpressionValue(const QString& expression, const ColumnLookup& columnValue) {
  const ExpressionTerms terms = splitExpressionTerms(expression);
  Operand result = operandOf(terms.operands.front(), columnValue);
  for (int i = 0; i < terms.operators.size(); ++i) {
    const std::optional<Operand> next =
        combine(result, terms.operators[i], operandOf(terms.operands[i + 1], columnValue));
    if (!next) return {};
    result = *next;
  }
  if (const double* number = std::get_if<double>(&result); number && !std::isfinite(*number))
    return {};
  return textOf(result);
}

}  // namespace qor::grid
