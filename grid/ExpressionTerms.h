#pragma once

#include <QChar>
#include <QList>
#include <QStringList>
#include <limits>

namespace qor::grid {

// An expression over columns cut at "+", "-", "*" and "/": operators[i] joins operands[i]
// and operands[i + 1]. Operands are trimmed.
struct ExpressionTerms {
  QStringList operands;
  QList<QChar> operators;
};

// Cuts from left to right; after maxOperands - 1 operators the text from the next operator
// on is dropped.
ExpressionTerms splitExpressionTerms(const QString& expression,
                                     int maxOperands = std::numeric_limits<int>::max());

}  // namespace qor::grid
