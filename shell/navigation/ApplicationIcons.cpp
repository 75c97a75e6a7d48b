#include "shell/navigation/ApplicationIcons.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::shell {

int iconOfApplication(data::Connection& connection, const QString& title, int defaultIndex) {
  const auto rows = data::openRecordset(
      connection, QStringLiteral("Select * from   usys_system where Apptitle=:Apptitle  "),
      {{QStringLiteral("Apptitle"), title}});
  if (rows->isEmpty()) return defaultIndex;
  const int column = rows->fieldIndex(QStringLiteral("IconIndex"));
  if (column < 0) return 1;
  const QVariant index = rows->value(column);
  return index.isNull() ? defaultIndex : index.toInt();
}

void setIconOfApplication(data::Connection& connection, const QString& title, int index) {
  connection.exec(
      QStringLiteral("update usys_system set IconIndex=:Index where Apptitle=:Apptitle "),
      {{QStringLiteral("Index"), index}, {QStringLiteral("Apptitle"), title}});
}

}  // namespace qor::shell
