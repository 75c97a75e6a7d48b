#include "shell/ClockText.h"

#include <QDateTime>

namespace qor::shell {

QString clockText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

QString statusDateTimeText(const QDateTime& moment) {
  return moment.date().toString(QStringLiteral("yyyy年MM月dd日")) + QLatin1Char(' ') +
         clockText(moment.time());
}

QString statusWeekdayText(const QDate& date) {
  static const char* const kNames[] = {"星期日", "星期一", "星期二", "星期三",
                                       "星期四", "星期五", "星期六"};
  return QLatin1Char(' ') + QString::fromUtf8(kNames[date.dayOfWeek() % 7]);
}

QString onlineTimeText(const QDateTime& moment) {
  return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace qor::shell
