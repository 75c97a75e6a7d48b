#include "grid/PinyinNarrowing.h"

#include "core/util/Pinyin.h"
#include "grid/FindConditions.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"

namespace qor::grid {

QStringList distinctValues(data::Connection& connection, const QString& table,
                           const QString& field) {
  const data::Dialect& dialect = connection.dialect();
  const auto rows =
      data::openRecordset(connection, QStringLiteral("select distinct ") + dialect.quote(field) +
                                          QStringLiteral(" from ") + dialect.quote(table));
  QStringList values;
  values.reserve(rows->recordCount());
  for (int row = 0; row < rows->recordCount(); ++row) values << rows->valueAt(row, 0).toString();
  return values;
}

QString pinyinNarrowingFilter(const QString& field, const util::PinyinInitialsMatcher& values,
                              const QString& typed, const QString& windowFilter) {
  if (typed.isEmpty()) return windowFilter;
  const QStringList matching = values.matching(typed);
  if (matching.isEmpty()) return windowFilter;
  // Every value of the column passes: the rows kept are those with any value at all, which
  // one comparison says without listing every value.
  if (matching.size() == values.lineCount())
    return narrowedFilter(windowFilter, QLatin1Char('[') + field + QStringLiteral("]<>null"));
  QStringList alternatives;
  alternatives.reserve(matching.size());
  for (QString value : matching)
    alternatives << QLatin1Char('[') + field + QStringLiteral("]='") +
                        value.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
  return narrowedFilter(windowFilter, alternatives.join(QStringLiteral(" or ")));
}

}  // namespace qor::grid
