#pragma once

#include <functional>
#include <vector>

namespace qor::data {

// The rows a Recordset shows and in which order: its rows in their natural order (as
// loaded, new rows where they were inserted), narrowed by the filter and ordered by the
// sort. Rows are the storage rows, which never change number, so they serve as bookmarks.
class RecordView {
 public:
  void reset(int rowCount);
  // Rebuilds the visible rows from the natural order: the rows kept, then put in order;
  // either may be empty (all rows, natural order).
  void apply(const std::function<bool(int row)>& keep,
             const std::function<void(std::vector<int>& rows)>& order);

  int size() const { return static_cast<int>(visible_.size()); }
  // Every row there is, shown or not, in the natural order.
  const std::vector<int>& naturalRows() const { return natural_; }
  int rowAt(int position) const { return visible_[position]; }
  // The position of a row, -1 when it is gone or filtered out.
  int positionOf(int row) const;
  // Shows a new row at a position (size() appends) and places it in the natural order
  // before the row now shown there.
  void insert(int row, int position);
  void remove(int row);
  // A row loaded after the others goes last in the natural order, and is shown last when
  // the filter keeps it.
  void appendLoaded(int row, bool shown);

 private:
  std::vector<int> natural_;
  std::vector<int> visible_;
  mutable std::vector<int> positions_;  // row -> position, rebuilt on demand
  mutable bool positionsValid_ = false;
};

}  // namespace qor::data
