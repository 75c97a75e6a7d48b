// The filter language of the grids and the label program's query; and any text as a
// quoted value, which must select exactly itself.
#include <QVariant>

#include "fuzz/FuzzInput.h"
#include "platform/data/DataError.h"
#include "platform/data/FilterExpression.h"

using qor::data::FilterExpression;

namespace {

// Values of every kind the comparisons distinguish, so each literal meets each field type.
const QVariant kRow[] = {QStringLiteral("北京分公司"),
                         42,
                         12.5,
                         QDate(2006, 3, 4),
                         QDateTime(QDate(2006, 3, 4), QTime(10, 0)),
                         QTime(8, 30),
                         true,
                         QVariant(),
                         QString()};

void checkQuotedValueSelectsItself(const QString& value) {
  auto filter = FilterExpression::parse(
      QStringLiteral("[名称] = '%1'").arg(QString(value).replace(u'\'', QStringLiteral("''"))));
  filter.bind([](const QString&) { return 0; });
  if (!filter.matches([&](int) { return QVariant(value); }))
    qFatal("quoted value does not select itself: \"%s\"", qPrintable(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = qor::fuzz::textOf(data, size);
  try {
    auto filter = FilterExpression::parse(text);
    // Every field name resolves, to a column picked by its length.
    filter.bind([](const QString& name) { return int(name.size() % std::size(kRow)); });
    filter.matches([](int column) { return kRow[column]; });
  } catch (const qor::data::DataError&) {
    // A refused filter is a correct outcome.
  }
  checkQuotedValueSelectsItself(text);
  return 0;
}
