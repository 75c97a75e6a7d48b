#include "stats/AgeBands.h"

#include <QRegularExpression>

#include "core/sql/LibrarySql.h"
#include "core/util/Dates.h"
#include "platform/data/Connection.h"
#include "platform/data/DateParsing.h"
#include "platform/data/LoadedRows.h"

namespace qor::stats {

std::optional<AgeBand> parseAgeBand(const QString& line) {
  static const QRegularExpression range(
      QStringLiteral("^\\s*(\\d+)\\s*-\\s*(\\d+)\\s*[岁年]?\\s*$"));
  static const QRegularExpression below(QStringLiteral("^\\s*(\\d+)\\s*[岁年]?以下\\s*$"));
  static const QRegularExpression above(QStringLiteral("^\\s*(\\d+)\\s*[岁年]?以上\\s*$"));
  AgeBand band;
  band.line = line.trimmed();
  if (const auto match = range.match(line); match.hasMatch()) {
    band.from = match.captured(1).toInt();
    band.to = match.captured(2).toInt();
  } else if (const auto match = below.match(line); match.hasMatch()) {
    band.to = match.captured(1).toInt();
  } else if (const auto match = above.match(line); match.hasMatch()) {
    band.from = match.captured(1).toInt();
  } else {
    return std::nullopt;
  }
  return band;
}

QList<AgeBand> parseAgeBands(const QString& rangeText) {
  QList<AgeBand> bands;
  for (const QString& line :
       rangeText.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
    if (const auto band = parseAgeBand(line)) bands.append(*band);
  return bands;
}

QList<BandCount> countAgeBands(data::Connection& connection, const QString& table,
                               const QString& field, const grid::BoundCondition& condition,
                               const QList<AgeBand>& bands, const QDate& today) {
  // The engine counts the records per date; the ages of the (far fewer) dates are worked
  // out here.
  const QString date = core::quotedName(connection, field);
  QString sql = QStringLiteral("select ") + date + QStringLiteral(", count(*) from ") +
                core::quotedName(connection, table) + QStringLiteral(" T");
  if (!condition.text.isEmpty()) sql += QStringLiteral(" where ") + condition.text;
  sql += QStringLiteral(" group by ") + date;
  const data::LoadedRows rows = connection.load(sql, condition.params);

  QList<BandCount> counts;
  for (const AgeBand& band : bands) counts.append({band.line, 0});
  for (int row = 0; row < rows.rowCount; ++row) {
    QVariant value = rows.columns[0].value(row);
    if (value.typeId() == QMetaType::QString) value = data::parseDateText(value.toString());
    const QDate born =
        value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    if (!born.isValid()) continue;
    const int age = util::YearsSince(born, today);
    const int records = rows.columns[1].value(row).toInt();
    for (int band = 0; band < bands.size(); ++band)
      if (bands[band].holds(age)) counts[band].count += records;
  }
  return counts;
}

}  // namespace qor::stats
