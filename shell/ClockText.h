#pragma once

#include <QString>

class QDate;
class QDateTime;
class QTime;

namespace qor::shell {

// The clock text of the user state and of log rows: the time of day in the long time
// format ("14:03:09").
QString clockText(const QTime& time);
// Status-bar date panel: "2024年03月05日 14:03:09".
QString statusDateTimeText(const QDateTime& moment);
// Status-bar weekday panel: a blank and the weekday name, " 星期二".
QString statusWeekdayText(const QDate& date);
// Date-and-time text of the online table: "2024-03-05 14:03:09".
QString onlineTimeText(const QDateTime& moment);

}  // namespace qor::shell
