#include "core/dictionary/StatisticsServices.h"

#include "core/dictionary/LibrarySql.h"
#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

data::Params titleAndFlag(const QString& appTitle) {
  return {{QStringLiteral("Title"), appTitle}, {QStringLiteral("HostCountFlag"), true}};
}

// Rows of the application with the given flag column set.
bool anyRowFlagged(const AppContext& context, const QString& appTitle, const QString& flag) {
  const QVariant count = sharedConnection(context).scalar(
      librarySql(context, QStringLiteral("Select count(*) from {usys_dict}\nwhere {TableName}=:Title and {") +
                              flag + QStringLiteral("}=:HostCountFlag")),
      titleAndFlag(appTitle));
  return count.toInt() > 0;
}

}  // namespace

bool AppHasStatFields(const AppContext& context, const QString& appTitle) {
  try {
    return anyRowFlagged(context, appTitle, QStringLiteral("CountFlag"));
  } catch (const data::DataError&) {
    return false;
  }
}

FooterKinds GetFooterKinds(const AppContext& context, const QString& appTitle) {
  FooterKinds kinds;
  try {
    kinds.hasSum = anyRowFlagged(context, appTitle, QStringLiteral("fvtSum"));
    kinds.hasAvg = anyRowFlagged(context, appTitle, QStringLiteral("fvtAvg"));
    kinds.hasCount = anyRowFlagged(context, appTitle, QStringLiteral("fvtCount"));
  } catch (const data::DataError&) {
    // What was found so far stands.
  }
  return kinds;
}

FooterFields GetFooterFields(const AppContext& context, const QString& appTitle) {
  FooterFields footers;
  try {
    forEachRow(context,
               librarySql(context, QStringLiteral("Select {fvtsum},{fvtavg},{fvtcount},{Efield} from {usys_dict}\n"
                                                  "where {TableName}=:Title ")),
               {{QStringLiteral("Title"), appTitle}}, [&](const data::Recordset& row) {
                 const QString field = row.value(3).toString().trimmed();
                 if (row.value(0).toBool()) footers.sum.append(field);
                 if (row.value(1).toBool()) footers.avg.append(field);
                 if (row.value(2).toBool()) footers.count.append(field);
               });
  } catch (const data::DataError&) {
    // What was found so far stands.
  }
  return footers;
}

StatFields GetStatFields(const AppContext& context, const QString& appTitle) {
  StatFields stats;
  if (context.state.bareLibrary) return stats;
  forEachRow(context,
             librarySql(context, QStringLiteral("Select {EField},{CField} from {usys_dict}\n"
                                                "where {TableName}=:Title and {CountFlag}=:HostCountFlag")),
             titleAndFlag(appTitle), [&](const data::Recordset& row) {
               stats.fields.append(row.value(0).toString());
               stats.captions.append(row.value(1).toString());
             });
  return stats;
}

QStringList GetDateStatFields(const AppContext& context, const QString& appTitle) {
  QStringList fields;
  forEachRow(context,
             librarySql(context, QStringLiteral("Select {EField} from {usys_dict}\n"
                                                "where {TableName}=:Title and {CountFlag}=:HostCountFlag "
                                                "and {type}=:DateStr and {Range} not like :HostRange")),
             titleAndFlag(appTitle) + data::Params{{QStringLiteral("DateStr"), QStringLiteral("日期时间")},
                                                   {QStringLiteral("HostRange"), QStringLiteral("")}},
             [&](const data::Recordset& row) { fields.append(row.value(0).toString()); });
  return fields;
}

}  // namespace qor::core
