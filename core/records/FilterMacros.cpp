#include "core/records/FilterMacros.h"

#include <QDate>

#include "core/library/UserState.h"
#include "core/util/PaddingAndQuoting.h"

namespace qor::core {

QString ExpandFilterMacros(const QString& userName, const QString& text) {
  const QString userMacro = QStringLiteral("UserName");
  const QString dateMacro = QStringLiteral("&Now");
  QString result = text;
  const int userAt = result.indexOf(userMacro);
  if (userAt >= 0) {
    result.remove(userAt, userMacro.size());
    result += u'\'' + util::QuoteSqlText(userName) + u'\'';
  }
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  while (result.contains(dateMacro)) {
    const int at = result.indexOf(dateMacro, 0, Qt::CaseInsensitive);
    result.replace(at, dateMacro.size(), today);
  }
  return result;
}

QString ApplicationFilter(const QString& filter, const UserState& user) {
  const QString trimmed = filter.trimmed();
  if (trimmed.isEmpty()) return {};
  if (user.level <= 2 && trimmed.toUpper() == QLatin1String("USERID=USERNAME")) return {};
  return ExpandFilterMacros(user.userName, trimmed);
}

}  // namespace qor::core
