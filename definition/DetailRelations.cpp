/*
 * Checks a detail section before it is saved, turns an empty link field into its stored form, and
 * finds the application's master table.
 */
#include "definition/DetailRelations.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"

namespace qor::definition {

std::optional<DetailProblem> detailProblem(const QString& secondTable, const QString& detailTitle) {
  // The table is checked first, so when both are missing only SecondTable is reported.
  if (secondTable.trimmed().isEmpty())
    return DetailProblem{QStringLiteral("输入子表名称！"), QStringLiteral("SecondTable")};
  if (detailTitle.trimmed().isEmpty())
    return DetailProblem{QStringLiteral("输入子表标题！"), QStringLiteral("DetailTitle")};
  return std::nullopt;
}

QString storedLinkField(const QString& field) {
  // Only an exactly empty field becomes a blank; a field made of blanks is kept as given.
  return field.isEmpty() ? QStringLiteral(" ") : field;
}

QString relationMasterTable(data::Connection& connection, const QString& appTitle) {
  const QString table =
      connection
          .scalar(
              core::librarySql(
                  connection,
                  QStringLiteral("select {FirstTable} from {usys_system} where {AppTitle}=:Title")),
              {{QStringLiteral("Title"), appTitle}})
          .toString()
          .trimmed();
  // A missing row and an empty FirstTable both give the title itself.
  return table.isEmpty() ? appTitle : table;
}

}  // namespace qor::definition
