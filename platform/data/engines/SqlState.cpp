#include "platform/data/engines/SqlState.h"

namespace qor::data {

DataErrorKind sqlStateKind(const QString& sqlState, std::initializer_list<SqlStateKind> known) {
  for (const SqlStateKind& k : known)
    if (sqlState.startsWith(QLatin1String(k.state))) return k.kind;
  return DataErrorKind::Statement;
}

DataError serverError(DataErrorKind kind, const QString& engineText, const QString& sqlState) {
  if (kind != DataErrorKind::ConnectionLost) return DataError(engineText, kind, sqlState);
  const QString lost = QStringLiteral("与数据库服务器的连接已断开");
  return DataError(engineText.isEmpty() ? lost : lost + QStringLiteral(": ") + engineText, kind,
                   sqlState);
}

}  // namespace qor::data
