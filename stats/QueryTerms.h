#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/data/FieldKind.h"
#include "platform/data/Params.h"

namespace qor::data {
class Connection;
}

namespace qor::stats {

// The relations of a query condition, in the order the query dialog offers them.
enum class Relation {
  Equal,
  NotEqual,
  Greater,
  GreaterOrEqual,
  Less,
  LessOrEqual,
  Contains,
  Matches
};

// "等于", "不等于", "大于", "大于等于", "小于", "小于等于", then "包含" and "匹配" for text fields.
QStringList relationCaptions(data::FieldKind kind);
QString relationCaption(Relation relation);

// Numbers, flags, dates, times, bytes and auto-numbers are compared by value; the rest as text,
// which may also contain or begin with the value.
bool comparesAsText(data::FieldKind kind);

// The days a typed date stands for, from `from` up to (not including) `until`: "2006" the
// year, "2006-05" the month, "2006-05-04" (or "2006/5/4", "5/4/2006") the day. The year is
// always written with four digits and taken as written.
struct DatePeriod {
  QDate from;
  QDate until;
};
std::optional<DatePeriod> parseQueryPeriod(const QString& text);

// The pieces of a condition, each value bound as a parameter of its own (":q1", ":q2", ...)
// and each field quoted by the connection's dialect.
class ConditionTerms {
 public:
  explicit ConditionTerms(const data::Connection& connection) : connection_(connection) {}

  QString field(const QString& name) const;
  // "field op :qN"
  QString compare(const QString& name, const QString& op, const QVariant& value);
  // The field's dates against the period as the relation asks (等于: within it).
  QString comparePeriod(const QString& name, Relation relation, const DatePeriod& period);
  // The relation with a typed value for a field of the kind; nothing when the value does
  // not suit the field (no number, no date). An empty value asks for an empty field.
  std::optional<QString> relate(const QString& name, data::FieldKind kind, Relation relation,
                                const QString& value);

  const data::Params& params() const { return params_; }
  void clear() { params_.clear(); }

 private:
  QString bind(const QVariant& value);

  const data::Connection& connection_;
  data::Params params_;
  int bound_ = 0;
};

}  // namespace qor::stats
