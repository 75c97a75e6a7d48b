#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "grid/GridStatement.h"
#include "grid/QueryPanelFields.h"

namespace qor::data {
class Connection;
}

namespace qor::stats {

using grid::PanelEntry;

// The filled boxes joined by " and ": a number from-box alone asks for equality, with its
// second box for ">="; a second box alone for "<="; a date the same by whole days; a text box
// for the text anywhere in the field. Values are bound. Nothing when a box does not hold a
// number or a date its field needs.
std::optional<grid::BoundCondition> panelCondition(const data::Connection& connection,
                                                   const QList<PanelEntry>& entries);

}  // namespace qor::stats
