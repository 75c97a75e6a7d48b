#include "core/dictionary/StatisticsServices.h"

#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

data::Params titleAndFlag(const QString& appTitle) {
  return {{QStringLiteral("Title"), appTitle}, {QStringLiteral("HostCountFlag"), true}};
}

// Rows of the application with the given flag column set.
bool anyRowFlagged(data::Connection& connection, const QString& appTitle, const QString& flag) {
  const QVariant count = connection.scalar(
      librarySql(
          connection,
          QStringLiteral("Select count(*) from {usys_dict}\nwhere {TableName}=:Title and {") +
              flag + QStringLiteral("}=:HostCountFlag")),
      titleAndFlag(appTitle));
  return count.toInt() > 0;
}

}  // namespace

bool AppHasStatFields(data::Connection& connection, const QString& appTitle) {
  return unlessMissing(
      [&] { return anyRowFlagged(connection, appTitle, QStringLiteral("CountFlag")); }, false);
}

FooterKinds GetFooterKinds(data::Connection& connection, const QString& appTitle) {
  // A dictionary rebuilt by its repair statement has none of the footer columns.
  const auto flagged = [&](const char* flag) {
    return unlessMissing([&] { return anyRowFlagged(connection, appTitle, QLatin1String(flag)); },
                         false);
  };
  return {flagged("fvtSum"), flagged("fvtAvg"), flagged("fvtCount")};
}

FooterFields GetFooterFields(data::Connection& connection, const QString& appTitle) {
  const auto read = [&] {
    FooterFields footers;
    forEachRow(
        connection,
        librarySql(connection,
                   QStringLiteral("Select {fvtsum},{fvtavg},{fvtcount},{Efield} from {usys_dict}\n"
                                  "where {TableName}=:Title ")),
        {{QStringLiteral("Title"), appTitle}}, [&](const data::Recordset& row) {
          const QString field = row.value(3).toString().trimmed();
          if (row.value(0).toBool()) footers.sum.append(field);
          if (row.value(1).toBool()) footers.avg.append(field);
          if (row.value(2).toBool()) footers.count.append(field);
        });
    return footers;
  };
  return unlessMissing(read, FooterFields());
}

StatFields GetStatFields(data::Connection& connection, LibraryKind library,
                         const QString& appTitle) {
  StatFields stats;
  if (library == LibraryKind::Bare) return stats;
  forEachRow(connection,
             librarySql(connection,
                        QStringLiteral("Select {EField},{CField} from {usys_dict}\n"
                                       "where {TableName}=:Title and {CountFlag}=:HostCountFlag")),
             titleAndFlag(appTitle), [&](const data::Recordset& row) {
               stats.fields.append(row.value(0).toString());
               stats.captions.append(row.value(1).toString());
             });
  return stats;
}

QStringList GetDateStatFields(data::Connection& connection, const QString& appTitle) {
  QStringList fields;
  forEachRow(
      connection,
      librarySql(connection,
                 QStringLiteral("Select {EField} from {usys_dict}\n"
                                "where {TableName}=:Title and {CountFlag}=:HostCountFlag "
                                "and {type}=:DateStr and {Range} not like :HostRange")),
      titleAndFlag(appTitle) + data::Params{{QStringLiteral("DateStr"), QStringLiteral("日期时间")},
                                            {QStringLiteral("HostRange"), QStringLiteral("")}},
      [&](const data::Recordset& row) { fields.append(row.value(0).toString()); });
  return fields;
}

}  // namespace qor::core
