#pragma once

#include <QList>
#include <QString>

#include "grid/QueryPanelFields.h"

namespace qor::forms {

// The record filter of the filled entries of a data form's query panel joined by " and ": a
// text field contains its text ("[名称] LIKE '*打印*'"), a number or date lies between its
// bounds, equals the lower bound given alone, or lies up to the upper one. Quotes in the
// entries are doubled. Empty when nothing is filled.
QString queryFilter(const QList<grid::PanelEntry>& entries);

}  // namespace qor::forms
