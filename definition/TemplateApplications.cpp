/*
 * Lists the applications a user may register templates for, and builds the statement over a
 * registry's templates. Both are limited to the user's own applications unless the user's level is
 * 0.
 */
#include "definition/TemplateApplications.h"

#include "core/library/UserState.h"
#include "core/sql/LibrarySql.h"
#include "definition/TemplateKinds.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::definition {
namespace {

bool isSystemUser(const core::UserState& user) { return user.level == 0; }

}  // namespace

// The owner is bound, and the two kinds are bracketed so that the owner limits both.
QList<TemplateApplication> templateApplications(data::Connection& connection,
                                                const core::UserState& user) {
  // Flags 0 and 1 select the two kinds of application. DISTINCT drops rows that repeat all three
  // selected columns.
  QString sql = QStringLiteral(
      "Select DISTINCT {firsttable},{DatabasAlias},{Apptitle} from {usys_system} "
      "where ({flag}=:HostFlag or {flag}=:HostFlag1)");
  data::Params params{{QStringLiteral("HostFlag"), QStringLiteral("0")},
                      {QStringLiteral("HostFlag1"), QStringLiteral("1")}};
  if (!isSystemUser(user)) {
    sql += QStringLiteral(" and {Owner} =:Owner");
    params.append({QStringLiteral("Owner"), user.userName});
  }
  QList<TemplateApplication> applications;
  core::forEachRow(
      connection, core::librarySql(connection, sql), params, [&](const data::Recordset& row) {
        // Column 2 is the title and column 0 the first table, trimmed. The alias in column 1 is
        // read but not kept.
        applications.append({row.value(2).toString(), row.value(0).toString().trimmed()});
      });
  return applications;
}

TemplateListStatement templateListStatement(const TemplateRegistry& registry,
                                            const core::UserState& user) {
  const QString all = QStringLiteral("select * from ") + registry.templateTable;
  // A system user gets every template of the registry with no parameters. Anyone else gets only
  // those whose AppName is the title of an application they own.
  if (isSystemUser(user)) return {all, {}};
  return {all + QStringLiteral(
                    " where AppName in (Select AppTitle from usys_system where Owner =:Owner)"),
          {{QStringLiteral("Owner"), user.userName}}};
}

}  // namespace qor::definition
