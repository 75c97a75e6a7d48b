#pragma once

#include <QStringList>
#include <memory>

#include "platform/data/filter/FilterNode.h"

namespace qor::data::filter {

struct ParsedFilter {
  std::unique_ptr<Node> root;  // null for an empty filter
  QStringList fieldNames;      // the names the clauses refer to, by Comparison::fieldSlot
};

// Parses the filter language: clauses joined by AND and OR (AND binding tighter) and
// grouped by parentheses. Throws DataError with the position of the first fault, and for a
// filter of more than 1000 clauses (the text equalities of one field in one OR chain count
// as one).
ParsedFilter parseFilter(const QString& text);

}  // namespace qor::data::filter
