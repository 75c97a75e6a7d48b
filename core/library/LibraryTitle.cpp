#include "core/library/LibraryTitle.h"

#include <QFileInfo>

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::core {

namespace {

QString setupTable(const data::Connection& connection) {
  return connection.dialect().quote(QStringLiteral("usys_setup"));
}

}  // namespace

QString readLibraryTitle(data::Connection& connection) {
  data::Recordset rows(connection);
  rows.setSql(QStringLiteral("select *  from  ") + setupTable(connection));
  rows.open();
  if (rows.isEmpty()) return kDefaultAppTitle;
  return rows.value(0).toString().trimmed();
}

void writeLibraryTitle(data::Connection& connection, const QString& title) {
  data::TransactionGuard transaction(connection);
  connection.exec(QStringLiteral("delete  from  ") + setupTable(connection));
  connection.exec(QStringLiteral("insert into ") + setupTable(connection) +
                      QStringLiteral(" values(:HostTitle)"),
                  {{QStringLiteral("HostTitle"), title}});
  transaction.commit();
}

QString libraryCaption(const QString& title, const QString& libraryPath) {
  if (!title.isEmpty()) return title;
  QString name = QFileInfo(libraryPath).fileName();
  const qsizetype at = name.indexOf(QLatin1String(".QOR"), 0, Qt::CaseInsensitive);
  if (at >= 0) name.remove(at, 4);
  return name;
}

}  // namespace qor::core
