#include "platform/data/filter/FilterEvaluator.h"

namespace qor::data::filter {

// Text equals text without case, so a text value is looked up by its folded form; any
// other value compares with each literal as its clause would.
bool isInSet(const QVariant& value, const TextSet& set) {
  if (value.isNull()) return false;
  if (value.typeId() == QMetaType::QString)
    return set.foldedTexts.contains(value.toString().toCaseFolded());
  for (const QVariant& literal : set.literals)
    if (compareValue(value, CompareOp::Equal, literal)) return true;
  return false;
}

// Operands are tried in order and the first that decides the node ends the loop; only
// parentheses recurse, and the parser bounds how deep they nest.
bool evaluate(const Node& node, const SlotValue& valueOf) {
  if (node.kind == Node::Kind::Compare) {
    const Comparison& clause = node.comparison;
    return compareValue(valueOf(clause.fieldSlot), clause.op, clause.literal);
  }
  if (node.kind == Node::Kind::InSet) return isInSet(valueOf(node.set.fieldSlot), node.set);
  const bool decisive = node.kind == Node::Kind::Or;  // true ends an OR, false an AND
  for (const auto& operand : node.operands)
    if (evaluate(*operand, valueOf) == decisive) return decisive;
  return !decisive;
}

bool matchesWildcard(const QString& text, const QString& foldedPattern) {
  const QString folded = text.toCaseFolded();
  // Greedy matching with one back-tracking point: the most recent wildcard.
  qsizetype t = 0, p = 0, starP = -1, starT = 0;
  auto isWildcard = [](QChar c) { return c == u'*' || c == u'%'; };
  while (t < folded.size()) {
    if (p < foldedPattern.size() && isWildcard(foldedPattern[p])) {
      starP = p++;
      starT = t;
    } else if (p < foldedPattern.size() && foldedPattern[p] == folded[t]) {
      ++p;
      ++t;
    } else if (starP >= 0) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < foldedPattern.size() && isWildcard(foldedPattern[p])) ++p;
  return p == foldedPattern.size();
}

}  // namespace qor::data::filter
