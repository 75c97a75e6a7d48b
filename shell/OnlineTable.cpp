#include "shell/OnlineTable.h"

#include <QDateTime>
#include <QSysInfo>

#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "shell/ClockText.h"

namespace qor::shell {

namespace {

const QString kWhereUserAndComputer =
    QStringLiteral(" where 用户 =:UserName and 计算机名称=:computer");

data::Params userAndComputer(const core::AppContext& context) {
  return {{QStringLiteral("UserName"), context.user.userName},
          {QStringLiteral("computer"), computerName()}};
}

}  // namespace

QString computerName() { return QSysInfo::machineHostName().left(15); }

void markOnline(core::AppContext& context) {
  data::Connection& connection = *context.connection;
  if (connection.isReadOnly()) return;
  const data::Params key = userAndComputer(context);
  int count = 0;
  const auto row = data::openRecordset(
      connection, QStringLiteral("select * from usys_online") + kWhereUserAndComputer, key);
  const bool exists = !row->isEmpty();
  if (exists) count = row->value(QStringLiteral("登录次数")).toInt();
  const QString now = onlineTimeText(QDateTime::currentDateTime());
  if (!exists) {
    connection.exec(
        QStringLiteral("insert into usys_online(用户,在线情况,登录时间,登录次数,计算机名称)"
                       "values (:UserName,:online,:loginDate,:count,:computer)"),
        key + data::Params{{QStringLiteral("online"), true},
                           {QStringLiteral("loginDate"), now},
                           {QStringLiteral("count"), 0}});
  }
  connection.exec(QStringLiteral("Update usys_online  set 在线情况 = :online,"
                                 "登录次数=:loginCount,登录时间=:CDate") +
                      kWhereUserAndComputer,
                  key + data::Params{{QStringLiteral("online"), true},
                                     {QStringLiteral("loginCount"), count + 1},
                                     {QStringLiteral("CDate"), now}});
}

void markOffline(core::AppContext& context) {
  if (context.connection->isReadOnly()) return;
  context.connection->exec(
      QStringLiteral("Update usys_online set 在线情况 =:state,最后一次在线时间=:LastDate") +
          kWhereUserAndComputer,
      userAndComputer(context) +
          data::Params{{QStringLiteral("state"), false},
                       {QStringLiteral("LastDate"), onlineTimeText(QDateTime::currentDateTime())}});
}

}  // namespace qor::shell
