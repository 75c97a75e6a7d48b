/*
 * Looks up a phone prefix's region in the library's prefix table and formats it as display lines.
 * Column and table names are quoted through the connection's dialect, since they are taken as
 * written and not mapped by the library SQL.
 */
#include "collab/PhonePrefixes.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"

namespace qor::collab {

void checkPhonePrefixTable(data::Connection& connection) {
  const data::Dialect& dialect = connection.dialect();
  // The "1=0" condition returns no row; running it makes the engine fail when the table or its
  // start column is missing.
  connection.scalar(
      QStringLiteral("select %1 from %2 where 1=0")
          .arg(dialect.quote(QStringLiteral("start")), dialect.quote(kPhonePrefixTable)));
}

std::optional<PhoneRegion> findPhoneRegion(data::Connection& connection, qint64 prefix) {
  const data::Dialect& dialect = connection.dialect();
  const QString start = dialect.quote(QStringLiteral("start"));
  // Descending start with a limit of 1 picks the range with the greatest start not above the
  // prefix.
  const QString sql = dialect.limitQuery(
      QStringLiteral(" %1,%2,%3 from %4 where %5<=:Prefix "
                     "order by %5 desc")
          .arg(dialect.quote(QStringLiteral("end")), dialect.quote(QStringLiteral("city")),
               dialect.quote(QStringLiteral("url")), dialect.quote(kPhonePrefixTable), start),
      1);
  const auto row = core::firstRow(connection, sql, {{QStringLiteral("Prefix"), prefix}});
  // The range must also end at or after the prefix. For example, with ranges 1300000-1300999 and
  // 1301000-1301999, prefix 1300500 finds the first. With the first ending at 1300400 instead, it
  // gives nothing, as does a null end.
  if (!row || row->at(0).isNull() || row->at(0).toLongLong() < prefix) return std::nullopt;
  return PhoneRegion{row->at(1).toString(), row->at(2).toString()};
}

QStringList phoneRegionLines(const std::optional<PhoneRegion>& region) {
  if (!region) return {QStringLiteral("手机地区:未知!!!")};
  // The network is the url text after its first blank, trimmed; a url with no blank is used whole.
  const qsizetype blank = region->url.indexOf(QLatin1Char(' '));
  const QString network = blank < 0 ? region->url : region->url.mid(blank + 1).trimmed();
  // The city value fills both the province line and the city line.
  return {QStringLiteral("省份:") + region->city, QStringLiteral("城市:") + region->city,
          QStringLiteral("网络:") + network};
}

}  // namespace qor::collab
