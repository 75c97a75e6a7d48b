#pragma once

#include <QVariant>

namespace qor::data {

// The sum and count of one column's non-null values, kept up to date value by value as
// rows come, go or change, so a footer need not add up every row again after each post.
// Whole numbers sum exactly; real numbers with a running compensation (Neumaier's), so that
// totals kept through many changes show what a fresh sum of the same values shows.
class ColumnTotals {
 public:
  explicit ColumnTotals(bool wholeNumbers) : whole_(wholeNumbers) {}

  void add(const QVariant& value);
  void remove(const QVariant& value);

  qint64 count() const { return count_; }
  QVariant sum() const;
  // Null for no values.
  QVariant average() const;

 private:
  void addReal(double value);
  double realSum() const { return sum_ + compensation_; }

  bool whole_;
  qint64 count_ = 0;
  qint64 wholeSum_ = 0;
  double sum_ = 0;
  double compensation_ = 0;
};

}  // namespace qor::data
