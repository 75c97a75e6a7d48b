#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "grid/GridStatement.h"
#include "platform/data/FieldKind.h"
#include "stats/QueryConditions.h"

namespace qor::data {
class Connection;
}

namespace qor::stats {

// The boxes of one field of the grid's query panel: a text field has one box (`from`);
// numbers and dates have a "from" box and a second box ("小于等于:", "至:").
struct PanelEntry {
  QString field;
  data::FieldKind kind = data::FieldKind::String;
  QString from;
  QString to;
};

// The filled boxes joined by " and ": a number from-box alone asks for equality, with its
// second box for ">="; a second box alone for "<="; a date the same by whole days; a text box
// for the text anywhere in the field. Values are bound. Nothing when a box does not hold a
// number or a date its field needs.
std::optional<grid::BoundCondition> panelCondition(const data::Connection& connection,
                                                   const QList<PanelEntry>& entries);

// The fields of the query panel: those the application's query-field list names (compared
// without case, in its order), or without a list every text, number and date field; at most
// kMostPanelFields.
constexpr int kMostPanelFields = 50;
QList<QueryField> panelFields(const QList<QueryField>& tableFields, const QString& queryFields);

}  // namespace qor::stats
