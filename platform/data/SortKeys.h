#pragma once

#include <QList>
#include <QString>

namespace qor::data {

struct SortKey {
  QString fieldName;
  bool descending = false;
};

// The keys of an ADO sort text, "a ASC, [b c] DESC" (ASC when no direction is given).
// Throws DataError on an empty key or an unknown direction word.
QList<SortKey> parseSortKeys(const QString& text);

}  // namespace qor::data
