#pragma once

#include <QList>
#include <QWidget>

#include "grid/QueryPanelFields.h"
#include "grid/windows/TfrmBrowseFieldList.h"

class QLineEdit;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// The query panel of a grid or a data form: a box per query field ("QueryEdit" and its
// number, the field's name as hint), a second box for numbers and dates ("QueryEditTo" and
// the number, labelled "小于等于:" or "至:" for a date-time), "浏览" for the values of a text
// field, taken from `values` (its table and condition; the field is the box's). A number box
// takes numbers only ("输入非法的数值！"); a date box shows a calendar while focused. "查询"
// asks for the records the filled boxes describe, "取消查询" for every record again; "清除"
// empties the boxes, "关闭" hides the panel.
class QueryPanel : public QWidget {
  Q_OBJECT
 public:
  QueryPanel(data::Connection& connection, ui::Prompter& prompter, ValueSource values,
             const QList<QueryField>& fields, QWidget* parent = nullptr);

 signals:
  void queryRequested(const QList<qor::grid::PanelEntry>& entries);
  void queryCancelled();

 private:
  struct Boxes {
    QueryField field;
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
  };

  QList<PanelEntry> entries() const;
  QLineEdit* addBox(const QString& name, const QString& hint);
  void checkNumber(QLineEdit* box);
  void browse(const Boxes& boxes);
  void clearBoxes();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  ValueSource values_;
  QList<Boxes> boxes_;
};

}  // namespace qor::grid
