#include "users/UserRecords.h"

#include "core/library/UserPasswords.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "users/UserLevels.h"

namespace qor::users {

namespace {

QString storedPassword(const QString& password) {
  return password.isEmpty() ? QString() : core::hashPassword(password);
}

data::Params userParams(const UserFields& user) {
  return {{QStringLiteral("uid"), user.name},
          {QStringLiteral("uLevel"), QString::number(user.level)},
          {QStringLiteral("descrip"), userLevelNames().value(user.level)},
          {QStringLiteral("UGroup"), user.group}};
}

// A level that is not one of the four reads as the least one, never as a system user.
int levelOf(const QString& stored) {
  bool isNumber = false;
  const int level = stored.trimmed().toInt(&isNumber);
  return isNumber && level >= 0 && level < userLevelNames().size() ? level
                                                                   : userLevelNames().size() - 1;
}

}  // namespace

bool isUserNameTaken(data::Connection& connection, const QString& name,
                     std::optional<int> exceptId) {
  QString sql = QStringLiteral("Select * from usys_users where uid=:uid");
  data::Params params{{QStringLiteral("uid"), name}};
  if (exceptId) {
    sql += QStringLiteral(" and id <>:hostid");
    params.append({QStringLiteral("hostid"), *exceptId});
  }
  return core::hasRow(connection, sql, params);
}

void addUser(data::Connection& connection, const UserFields& user, const QString& password) {
  data::Params params = userParams(user);
  params.append({QStringLiteral("upassword"), storedPassword(password)});
  connection.exec(QStringLiteral("insert into  usys_users(uid,pwd,uLevel,descrip,ugroup) "
                                 "values(:uid,:upassword,:uLevel,:descrip,:UGroup)"),
                  params);
}

void modifyUser(data::Connection& connection, int id, const UserFields& user, StoredPassword stored,
                const QString& password) {
  data::Params params = userParams(user);
  params.append({QStringLiteral("id"), id});
  QString sql = QStringLiteral("update usys_users set ");
  if (stored == StoredPassword::Replace) {
    sql += QStringLiteral("pwd=:hostpass, ");
    params.append({QStringLiteral("hostpass"), storedPassword(password)});
  }
  sql += QStringLiteral("uid=:uid, uLevel=:uLevel, uGroup=:UGroup, descrip=:descrip  where ID=:id");
  connection.exec(sql, params);
}

std::optional<UserFields> readUser(data::Connection& connection, int id) {
  const auto row = core::firstRow(
      connection, QStringLiteral("select uid,ulevel,ugroup from usys_users where id=:id"),
      {{QStringLiteral("id"), id}});
  if (!row) return std::nullopt;
  return UserFields{row->at(0).toString().trimmed(), levelOf(row->at(1).toString()),
                    row->at(2).toString().trimmed()};
}

void deleteUser(data::Connection& connection, int id) {
  connection.exec(QStringLiteral("delete from usys_users where id=:id"),
                  {{QStringLiteral("id"), id}});
}

}  // namespace qor::users
