#include "platform/data/FilterExpression.h"

#include <QList>
#include <QStringList>

#include "platform/data/DataError.h"
#include "platform/data/filter/FilterEvaluator.h"
#include "platform/data/filter/FilterParser.h"

namespace qor::data {

// The parsed tree is shared between copies; the field indexes are each copy's own, so
// binding one copy to another Recordset leaves the others as they were.
class FilterExpression::Private {
 public:
  std::shared_ptr<const filter::Node> root;
  QStringList fieldNames;
  QList<int> fieldIndexes;  // by slot; empty until bound
};

FilterExpression FilterExpression::parse(const QString& text) {
  filter::ParsedFilter parsed = filter::parseFilter(text);
  FilterExpression expression;
  expression.d = std::make_shared<Private>();
  expression.d->root = std::move(parsed.root);
  expression.d->fieldNames = parsed.fieldNames;
  return expression;
}

void FilterExpression::bind(const std::function<int(const QString& name)>& indexOf) {
  if (isEmpty()) return;
  QList<int> indexes;
  for (const QString& name : d->fieldNames) {
    const int index = indexOf(name);
    if (index < 0)
      throw DataError(QStringLiteral("筛选条件错误: 找不到字段“%1”").arg(name),
                      DataErrorKind::BadInput);
    indexes.append(index);
  }
  if (d.use_count() > 1) d = std::make_shared<Private>(*d);
  d->fieldIndexes = indexes;
}

bool FilterExpression::matches(const std::function<QVariant(int fieldIndex)>& valueOf) const {
  if (isEmpty()) return true;
  if (d->fieldIndexes.size() != d->fieldNames.size())
    throw DataError(QStringLiteral("筛选条件错误: 字段尚未确定"));
  return filter::evaluate(*d->root, [&](int slot) { return valueOf(d->fieldIndexes[slot]); });
}

bool FilterExpression::isEmpty() const { return !d || !d->root; }

}  // namespace qor::data
