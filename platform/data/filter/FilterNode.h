#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace qor::data::filter {

enum class CompareOp {
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  Like,
  IsNull,
  IsNotNull
};

// One clause "field op value". The literal holds a qlonglong or double for numbers, a
// QString for text (the case-folded pattern for LIKE), a QDate or QDateTime for #dates#,
// and nothing for the null tests.
struct Comparison {
  int fieldSlot = -1;  // index into the expression's list of field names
  CompareOp op = CompareOp::Equal;
  QVariant literal;
};

// The equalities "f = 'a' OR f = 'b' OR ..." of one OR chain on one field, matched by one
// look-up: the case-folded texts (for a text value), and the literals as written (for any
// other value, compared one by one as the clauses would be).
struct TextSet {
  int fieldSlot = -1;
  QSet<QString> foldedTexts;
  QVariantList literals;
};

// A node of the parsed filter: a clause, a set of equalities, or AND/OR over any number of
// operands. A chain "a AND b AND c ..." is one node with all its terms side by side, so the
// tree is only as deep as the parentheses nest, however many terms a filter strings together.
struct Node {
  enum class Kind { Compare, InSet, And, Or };
  Kind kind = Kind::Compare;
  Comparison comparison;
  TextSet set;
  std::vector<std::unique_ptr<Node>> operands;
};

}  // namespace qor::data::filter
