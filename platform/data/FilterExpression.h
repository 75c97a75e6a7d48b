#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace qor::data {

// A filter in the ADO filter language, parsed once and evaluated per row.
class FilterExpression {
 public:
  // Throws DataError "筛选条件错误: <detail>", also for a filter too large to test every
  // row against (more than 1000 clauses); an empty text matches every row.
  static FilterExpression parse(const QString& text);

  // Resolves the field names (without case) to indexes; throws DataError naming an
  // unknown field.
  void bind(const std::function<int(const QString& name)>& indexOf);
  bool matches(const std::function<QVariant(int fieldIndex)>& valueOf) const;
  bool isEmpty() const;

 private:
  class Private;
  std::shared_ptr<Private> d;
};

}  // namespace qor::data
