#include "shell/ActivityLog.h"

#include <QDate>

#include "core/library/AppContext.h"
#include "core/schema/TableRepair.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"

namespace qor::shell {

// A library that cannot be written keeps no log: reading it must not depend on writing.
void writeLog(core::AppContext& context, const QString& kind, const QString& object) {
  if (context.connection->isReadOnly()) return;
  context.connection->exec(
      QStringLiteral("insert into usys_log(应用名称,类型,用户,日期,时间)"
                     " Values(:HostApp,:HostType,:HostUser,:HostDate,:HostTime)"),
      {{QStringLiteral("HostApp"), object},
       {QStringLiteral("HostType"), kind},
       {QStringLiteral("HostUser"), context.user.userName},
       {QStringLiteral("HostDate"), QDate::currentDate()},
       {QStringLiteral("HostTime"), context.user.clockText}});
}

void writeLogRepairing(core::AppContext& context, const QString& kind, const QString& object) {
  try {
    writeLog(context, kind, object);
  } catch (const data::DataError& error) {
    if (!error.is(data::DataErrorKind::MissingTable)) throw;
    core::repairTable(*context.connection, QStringLiteral("usys_log"));
    writeLog(context, kind, object);
  }
}

}  // namespace qor::shell
