#pragma once

#include <QString>
#include <functional>

#include "core/records/DepartmentRestriction.h"

class QWidget;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}
namespace qor::grid {
class QueryPanel;
}

namespace qor::forms {

// What the query panel of a data form works on.
struct QueryPanelSource {
  data::Connection& connection;
  ui::Prompter& prompter;
  data::Recordset& records;
  QString table;
  core::DepartmentRestriction restriction;  // the user's rows, also for the values offered
  QString queryFieldList;                   // the application's QueryField
};

// The query panel of a data form over its records, `captionOf` naming each field as the
// form's labels do: "查询" narrows the records to those matching every filled box, on top of
// the filter they had; "取消查询" shows the records as before.
grid::QueryPanel* createQueryPanel(const QueryPanelSource& source,
                                   const std::function<QString(const QString&)>& captionOf,
                                   QWidget* parent);

}  // namespace qor::forms
