#include "core/util/Dates.h"

#include <QRegularExpression>

namespace qor::util {

namespace {
constexpr int kLastYearTakenAsIs = 2020;

QDate readDate(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return {};
  return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}
}  // namespace

int YearsSince(const QDate& date, const QDate& today) {
  const int years = today.year() - date.year();
  const bool anniversaryAhead =
      today.month() < date.month() || (today.month() == date.month() && today.day() < date.day());
  return anniversaryAhead ? years - 1 : years;
}

QString NormalizeQueryDate(const QString& text) {
  QString full = text;
  if (full.size() == 4) {
    full += QStringLiteral("-01-01");
  } else if (full.size() >= 5 && full.size() <= 7) {
    full += QStringLiteral("-01");
  }
  const QDate date = readDate(full);
  if (!date.isValid()) return QStringLiteral("01/01/00");
  const int year = date.year() > kLastYearTakenAsIs ? date.year() - 100 : date.year();
  return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(year);
}

}  // namespace qor::util
