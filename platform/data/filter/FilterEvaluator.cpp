#include "platform/data/filter/FilterEvaluator.h"

namespace qor::data::filter {

bool evaluate(const Node& node, const SlotValue& valueOf) {
  switch (node.kind) {
    case Node::Kind::And:
      return evaluate(*node.left, valueOf) && evaluate(*node.right, valueOf);
    case Node::Kind::Or:
      return evaluate(*node.left, valueOf) || evaluate(*node.right, valueOf);
    case Node::Kind::Compare:
      break;
  }
  const Comparison& clause = node.comparison;
  return compareValue(valueOf(clause.fieldSlot), clause.op, clause.literal);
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
