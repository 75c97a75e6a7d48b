#include "shell/dispatch/ApplicationRow.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::shell {

namespace {

QVariant column(const data::Recordset& row, const QString& name) {
  const int index = row.fieldIndex(name);
  return index < 0 ? QVariant() : row.value(index);
}

QString text(const data::Recordset& row, const QString& name) {
  return column(row, name).toString();
}

ApplicationRow rowOf(const data::Recordset& row) {
  ApplicationRow application;
  application.id = column(row, QStringLiteral("id")).toInt();
  application.title = text(row, QStringLiteral("AppTitle"));
  application.flag = text(row, QStringLiteral("Flag")).trimmed();
  application.mainTable = text(row, QStringLiteral("FirstTable")).trimmed();
  application.fieldList = text(row, QStringLiteral("FirstFieldlist"));
  application.pageCount = column(row, QStringLiteral("PageCount")).toInt();
  application.pageCaption = text(row, QStringLiteral("PageCaption"));
  application.pageField = text(row, QStringLiteral("PageField"));
  application.recordHints = text(row, QStringLiteral("RecordHints"));
  application.groupHints = text(row, QStringLiteral("GroupHints"));
  application.postStatement = text(row, QStringLiteral("DDLSQL"));
  application.postMessage = text(row, QStringLiteral("DDLHint"));
  application.queryFields = text(row, QStringLiteral("QueryField"));
  application.deptField = text(row, QStringLiteral("DeptidName")).trimmed();
  application.filter = text(row, QStringLiteral("sFilter")).trimmed();
  application.groupText = text(row, QStringLiteral("GroupText"));
  application.groupShowsCounts = column(row, QStringLiteral("GroupRecn")).toBool();
  application.groupCoding = column(row, QStringLiteral("GroupCoding")).toBool();
  application.exeFileName = text(row, QStringLiteral("ExeFileName"));
  return application;
}

}  // namespace

std::optional<ApplicationRow> findApplication(data::Connection& connection, const QString& title,
                                              const std::optional<QString>& flag) {
  QString sql = QStringLiteral("select * from usys_system where AppTitle=:HostTitle");
  data::Params params{{QStringLiteral("HostTitle"), title}};
  if (flag) {
    sql += QStringLiteral(" and Flag=:HostFlag");
    params.append({QStringLiteral("HostFlag"), *flag});
  }
  const auto rows = data::openRecordset(connection, sql + QStringLiteral(" order by id"), params);
  if (rows->isEmpty()) return std::nullopt;
  return rowOf(*rows);
}

std::optional<ApplicationRow> findApplication(data::Connection& connection, const QString& title,
                                              const QString& preferredFlag,
                                              const QString& fallbackFlag) {
  if (auto row = findApplication(connection, title, preferredFlag)) return row;
  return findApplication(connection, title, fallbackFlag);
}

}  // namespace qor::shell
