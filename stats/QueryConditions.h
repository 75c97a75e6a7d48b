#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "grid/GridStatement.h"
#include "grid/QueryPanelFields.h"
#include "stats/QueryTerms.h"

namespace qor::stats {

// A field the query dialog offers.
using grid::QueryField;

// How a condition joins those before it ("多条件查询间的关系").
enum class Joiner { And, Or };

// The conditions of the query dialog: the readable lines the user sees and the condition of
// the statement, whose values are bound. A system user may rewrite the condition's text.
class QueryConditions {
 public:
  explicit QueryConditions(const data::Connection& connection) : terms_(connection) {}

  // False (nothing added) when the value does not suit the field.
  bool add(Joiner joiner, const QueryField& field, Relation relation, const QString& value);
  // A period named in words (本季度, 本周, ...).
  void addPeriod(Joiner joiner, const QueryField& field, const QString& name,
                 const DatePeriod& period);
  void clear();

  const QStringList& lines() const { return lines_; }
  QString text() const { return text_; }
  void setText(const QString& text) { text_ = text; }
  bool isEmpty() const { return text_.trimmed().isEmpty(); }
  // The text with the values it still names.
  grid::BoundCondition condition() const;

 private:
  void append(Joiner joiner, const QString& line, const QString& sql);

  ConditionTerms terms_;
  QStringList lines_;
  QString text_;
};

// One entry of the sort page: a field, descending when ticked.
struct SortEntry {
  QString field;
  bool descending = false;
};

// "a, b desc": the quoted fields in the order given.
QString sortOrder(const data::Connection& connection, const QList<SortEntry>& entries);

}  // namespace qor::stats
