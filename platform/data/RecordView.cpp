#include "platform/data/RecordView.h"

#include <algorithm>
#include <numeric>

namespace qor::data {

void RecordView::reset(int rowCount) {
  natural_.resize(rowCount);
  std::iota(natural_.begin(), natural_.end(), 0);
  visible_ = natural_;
  positionsValid_ = false;
}

void RecordView::apply(const std::function<bool(int)>& keep,
                       const std::function<void(std::vector<int>&)>& order) {
  if (keep) {
    visible_.clear();
    std::copy_if(natural_.begin(), natural_.end(), std::back_inserter(visible_), keep);
  } else {
    visible_ = natural_;
  }
  if (order) order(visible_);
  positionsValid_ = false;
}

int RecordView::positionOf(int row) const {
  if (!positionsValid_) {
    const int highest = natural_.empty() ? -1 : *std::max_element(natural_.begin(), natural_.end());
    positions_.assign(highest + 1, -1);
    for (int position = 0; position < size(); ++position) positions_[visible_[position]] = position;
    positionsValid_ = true;
  }
  return row >= 0 && row < static_cast<int>(positions_.size()) ? positions_[row] : -1;
}

void RecordView::insert(int row, int position) {
  const auto naturalSpot = position < size()
                               ? std::find(natural_.begin(), natural_.end(), visible_[position])
                               : natural_.end();
  natural_.insert(naturalSpot, row);
  visible_.insert(visible_.begin() + position, row);
  positionsValid_ = false;
}

void RecordView::appendLoaded(int row, bool shown) {
  natural_.push_back(row);
  if (shown) visible_.push_back(row);
  positionsValid_ = false;
}

void RecordView::remove(int row) {
  natural_.erase(std::find(natural_.begin(), natural_.end(), row));
  if (const auto it = std::find(visible_.begin(), visible_.end(), row); it != visible_.end())
    visible_.erase(it);
  positionsValid_ = false;
}

}  // namespace qor::data
