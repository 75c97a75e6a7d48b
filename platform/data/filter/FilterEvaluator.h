#pragma once

#include <QVariant>
#include <functional>

#include "platform/data/filter/FilterNode.h"

namespace qor::data::filter {

// The value of the field in the given slot of the current row.
using SlotValue = std::function<QVariant(int fieldSlot)>;

bool evaluate(const Node& node, const SlotValue& valueOf);

// One clause against one field value. Text compares without case; a number field
// compared with text reads the text as a number, a date field reads it as a date; where
// that fails both sides compare as text. A null field value satisfies only the null test.
bool compareValue(const QVariant& fieldValue, CompareOp op, const QVariant& literal);

// Whether the value equals one of the set's texts.
bool isInSet(const QVariant& value, const TextSet& set);

// LIKE: '*' and '%' stand for any run of characters anywhere in the pattern; the pattern
// is case-folded already.
bool matchesWildcard(const QString& text, const QString& foldedPattern);

}  // namespace qor::data::filter
