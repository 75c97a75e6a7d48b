#include "grid/Birthdays.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"

namespace qor::grid {
namespace {

// Conditions on the month and day of the column with their values bound.
class DayConditions {
 public:
  DayConditions(const data::Connection& connection, const QString& column)
      : dialect_(connection.dialect()), quoted_(core::quotedName(connection, column)) {}

  QString month(int value) {
    return dialect_.monthOf(quoted_) + QStringLiteral(" = ") + bind(value);
  }
  QString day(const QDate& date) {
    return QLatin1Char('(') + month(date.month()) + QStringLiteral(" and ") +
           dialect_.dayOf(quoted_) + QStringLiteral(" = ") + bind(date.day()) + QLatin1Char(')');
  }
  QString week(const QDate& monday) {
    QStringList days;
    for (int i = 0; i < 7; ++i) days << day(monday.addDays(i));
    return days.join(QStringLiteral(" or "));
  }
  BoundCondition condition(const QString& text) const { return {text, params_}; }

 private:
  QString bind(int value) {
    const QString name = QStringLiteral("HostBirthday") + QString::number(params_.size() + 1);
    params_.append({name, value});
    return QLatin1Char(':') + name;
  }

  const data::Dialect& dialect_;
  QString quoted_;
  data::Params params_;
};

}  // namespace

const QStringList& birthdaySpanCaptions() {
  static const QStringList captions{QStringLiteral("今天生日"), QStringLiteral("本周生日"),
                                    QStringLiteral("下周生日"), QStringLiteral("本月生日"),
                                    QStringLiteral("下月生日")};
  return captions;
}

std::optional<QString> birthdayColumn(const QString& fullFilter) {
  if (!fullFilter.toLower().contains(QStringLiteral("本周生日"))) return std::nullopt;
  const qsizetype comma = fullFilter.indexOf(QLatin1Char(','));
  return comma < 0 ? QString() : fullFilter.mid(comma + 1).trimmed();
}

BoundCondition birthdayCondition(const data::Connection& connection, const QString& column,
                                 BirthdaySpan span, const QDate& today) {
  DayConditions days(connection, column);
  const QDate monday = today.addDays(1 - today.dayOfWeek());
  switch (span) {
    case BirthdaySpan::Today:
      return days.condition(days.day(today));
    case BirthdaySpan::ThisWeek:
      return days.condition(days.week(monday));
    case BirthdaySpan::NextWeek:
      return days.condition(days.week(monday.addDays(7)));
    case BirthdaySpan::ThisMonth:
      return days.condition(days.month(today.month()));
    case BirthdaySpan::NextMonth:
      break;
  }
  return days.condition(days.month(today.month() % 12 + 1));
}

}  // namespace qor::grid
