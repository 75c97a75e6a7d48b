#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/data/FieldKind.h"

namespace qor::data {
struct Field;
}

namespace qor::forms {

// What a data form's query panel asks of a field: a text it contains, or a number or date
// from a lower to an upper bound.
enum class QueryKind { Text, Number, Date };

// The kind of query a field of this kind gets; none for the kinds the panel leaves out.
std::optional<QueryKind> queryKindOf(data::FieldKind kind);

// The fields the panel asks about, in record order: those named in the application's
// QueryField list (comma-separated, without case) or, when it is empty, every field a query
// kind suits.
QList<data::Field> queryFields(const QList<data::Field>& fields, const QString& queryFieldList);

// One field's entries in the panel; `upTo` is empty for text fields.
struct QueryEntry {
  QString field;
  QueryKind kind = QueryKind::Text;
  QString from;
  QString upTo;
};

// The record filter of the filled entries joined by " and ": a text field contains its
// text ("[名称] LIKE '*打印*'"), a number or date lies between its bounds, equals the lower
// bound given alone, or lies up to the upper one. Quotes in the entries are doubled. Empty
// when nothing is filled.
QString queryFilter(const QList<QueryEntry>& entries);

}  // namespace qor::forms
