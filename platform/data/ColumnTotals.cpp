#include "platform/data/ColumnTotals.h"

#include <cmath>

namespace qor::data {

void ColumnTotals::add(const QVariant& value) {
  if (value.isNull()) return;
  ++count_;
  if (whole_)
    wholeSum_ += value.toLongLong();
  else
    addReal(value.toDouble());
}

void ColumnTotals::remove(const QVariant& value) {
  if (value.isNull()) return;
  --count_;
  if (whole_)
    wholeSum_ -= value.toLongLong();
  else
    addReal(-value.toDouble());
}

void ColumnTotals::addReal(double value) {
  const double total = sum_ + value;
  // What the addition lost of the smaller part is kept aside.
  compensation_ +=
      std::fabs(sum_) >= std::fabs(value) ? (sum_ - total) + value : (value - total) + sum_;
  sum_ = total;
}

QVariant ColumnTotals::sum() const { return whole_ ? QVariant(wholeSum_) : QVariant(realSum()); }

QVariant ColumnTotals::average() const {
  if (count_ == 0) return {};
  const double total = whole_ ? static_cast<double>(wholeSum_) : realSum();
  return total / static_cast<double>(count_);
}

}  // namespace qor::data
