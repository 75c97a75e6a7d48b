#pragma once

#include <QString>

class QWidget;

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}

namespace qor::forms {

// Opens the data form of `table` captioned `caption` (the application title) modally and
// returns when it is closed: from the navigation tree with no source record set and an
// empty mode, from a grid window on the grid's record set with mode "add", "edit" or
// "display". `filter` is the application's or the grid's current filter. A `parent` (the grid
// window) keeps the form above it while it waits for the form to close.
void openDataForm(core::AppContext& context, const QString& table, const QString& caption,
                  data::Recordset* sourceRecords, const QString& mode, const QString& filter,
                  QWidget* parent = nullptr);

}  // namespace qor::forms
