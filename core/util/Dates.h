#pragma once

#include <QDate>
#include <QString>

namespace qor::util {

// Completed years from date to today: the difference of the years, less one while today's
// month and day come before the date's. Ages in calculated columns and statistics.
int YearsSince(const QDate& date, const QDate& today = QDate::currentDate());

// Turns what a user typed as a date in a query ("2006", "2006-05", "2006-05-01") into the
// month/day/year literal the query text uses, without leading zeros: 5/1/2006. A missing
// month or day is 1; a year after 2020 is moved back a century (2025 → 1925). Text that is
// no date gives "01/01/00".
QString NormalizeQueryDate(const QString& text);

}  // namespace qor::util
