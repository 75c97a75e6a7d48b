#pragma once

#include <QList>
#include <QString>

#include "platform/data/FieldKind.h"

namespace qor::grid {

// A field a query asks about: its name, dictionary caption and kind.
struct QueryField {
  QString name;
  QString caption;
  data::FieldKind kind = data::FieldKind::String;
};

// The boxes of one field of a query panel: a text field has one box (`from`); numbers and
// dates have a "from" box and a second box ("小于等于:", "至:").
struct PanelEntry {
  QString field;
  data::FieldKind kind = data::FieldKind::String;
  QString from;
  QString to;
};

// A number or date field gets the second box; any other field asks for a text it contains.
bool hasUpperBound(data::FieldKind kind);

// The fields of a query panel: those the application's query-field list names (compared
// without case, in its order), or without a list every text, number and date field; at most
// kMostPanelFields.
constexpr int kMostPanelFields = 50;
QList<QueryField> panelFields(const QList<QueryField>& tableFields, const QString& queryFields);

}  // namespace qor::grid
