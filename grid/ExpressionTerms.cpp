#include "grid/ExpressionTerms.h"

namespace qor::grid {

ExpressionTerms splitExpressionTerms(const QString& expression, int maxOperands) {
  ExpressionTerms terms;
  QString operand;
  for (const QChar c : expression) {
    if (c != u'+' && c != u'-' && c != u'*' && c != u'/') {
      operand += c;
      continue;
    }
    if (terms.operands.size() == maxOperands - 1) break;
    terms.operands.append(operand.trimmed());
    terms.operators.append(c);
    operand.clear();
  }
  terms.operands.append(operand.trimmed());
  return terms;
}

}  // namespace qor::grid
