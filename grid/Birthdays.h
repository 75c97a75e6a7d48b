#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "grid/GridStatement.h"

namespace qor::grid {

// The birthday mode of a grid window: an application whose filter names "本周生日" and,
// after its first ",", the date column lists the people whose birthday falls in the chosen
// span.
enum class BirthdaySpan { Today, ThisWeek, NextWeek, ThisMonth, NextMonth };
// "今天生日", "本周生日", "下周生日", "本月生日", "下月生日".
const QStringList& birthdaySpanCaptions();

// The date column when the full filter asks for the birthday mode ("本周生日,出生日期"),
// else nothing.
std::optional<QString> birthdayColumn(const QString& fullFilter);

// The condition on the column's month and day for the span around `today`: weeks run from
// Monday to Sunday, and the month after December is January.
BoundCondition birthdayCondition(const data::Connection& connection, const QString& column,
                                 BirthdaySpan span, const QDate& today);

}  // namespace qor::grid
