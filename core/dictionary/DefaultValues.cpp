#include "core/dictionary/DefaultValues.h"

#include <QDateTime>

#include "core/library/UserState.h"

namespace qor::core {
namespace {

bool isToken(const QString& text, const char* token) {
  return text.compare(QLatin1String(token), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString resolveUserDefault(const QString& storedDefault, const UserState& user) {
  if (isToken(storedDefault, "USERID")) return user.userName;
  if (isToken(storedDefault, "DEPTID")) return user.group;
  return storedDefault.trimmed();
}

QVariant newRecordDefault(const QString& defaultValue, const QDateTime& now) {
  const QString text = defaultValue.trimmed();
  if (isToken(text, "TIME")) return now.time().toString(QStringLiteral("HH:mm:ss"));
  if (isToken(text, "DATETIME")) return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (isToken(text, "YEAR")) return now.date().year();
  if (isToken(text, "MONTH")) return now.date().month();
  if (isToken(text, "DAY")) return now.date().day();
  return text;
}

}  // namespace qor::core
