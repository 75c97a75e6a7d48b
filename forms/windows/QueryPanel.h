#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/records/DepartmentRestriction.h"
#include "forms/QueryConditions.h"

class QLineEdit;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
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

// The query panel of a data form ("QueryPanel"): one row a field with its caption and the
// edit "QueryEdit" + n; a number or date also has an upper bound ("小于等于:", "至:" for a
// date-time), a text field the button "浏览" that offers the field's distinct values
// ("选择:" + caption). "查询" narrows the records to those matching every filled entry, on
// top of the filter they had; "清除" empties the entries, "取消查询" shows the records as
// before, "关闭" hides the panel. A number entry that is none is refused ("输入非法的数值！").
class QueryPanel : public QWidget {
  Q_OBJECT

 public:
  // `captionOf` names a field as the form's labels do.
  QueryPanel(const QueryPanelSource& source,
             const std::function<QString(const QString&)>& captionOf, QWidget* parent);

 private:
  struct Row {
    QueryEntry entry;
    QLineEdit* from = nullptr;
    QLineEdit* upTo = nullptr;
  };
  QLineEdit* addEdit();
  void browse(const Row& row, const QString& caption);
  void query();
  void clearEntries();
  void cancelQuery();

  QueryPanelSource source_;
  QString baseFilter_;
  QList<Row> rows_;
  int editCount_ = 0;
};

}  // namespace qor::forms
