#include "platform/data/RowSorter.h"

#include <algorithm>

#include "platform/data/ColumnValues.h"

namespace qor::data {

void sortRows(std::vector<int>& rows, const std::vector<ColumnValues>& columns,
              const std::vector<SortColumn>& keys) {
  if (keys.empty()) return;
  // Rows whose first keys are complete and equal are equal in the first column.
  const auto less = [&](int a, int b, size_t from) {
    for (size_t k = from; k < keys.size(); ++k) {
      const int order = columns[keys[k].field].compare(a, b);
      if (order != 0) return keys[k].descending ? order > 0 : order < 0;
    }
    return false;
  };
  struct Item {
    ColumnValues::OrderKey key;
    int row;
  };
  const ColumnValues& first = columns[keys.front().field];
  std::vector<Item> items;
  items.reserve(rows.size());
  for (const int row : rows) {
    ColumnValues::OrderKey key = first.orderKey(row);
    if (keys.front().descending)
      for (quint64& word : key.words) word = ~word;
    items.push_back({key, row});
  }
  std::stable_sort(items.begin(), items.end(), [&](const Item& x, const Item& y) {
    for (size_t w = 0; w < x.key.words.size(); ++w)
      if (x.key.words[w] != y.key.words[w]) return x.key.words[w] < y.key.words[w];
    return less(x.row, y.row, x.key.complete && y.key.complete ? 1 : 0);
  });
  for (size_t i = 0; i < items.size(); ++i) rows[i] = items[i].row;
}

}  // namespace qor::data
