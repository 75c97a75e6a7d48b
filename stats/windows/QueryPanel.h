#pragma once

#include <QList>
#include <QWidget>

#include "grid/GridStatement.h"
#include "stats/PanelConditions.h"

class QGridLayout;
class QLineEdit;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::stats {

// The grid's query panel: a box per query field ("QueryEdit" and its number), a second box
// for numbers and dates, "浏览" for the values of a text field; "查询" asks for the rows the
// filled boxes describe, "取消查询" for every row again.
class QueryPanel : public QWidget {
  Q_OBJECT
 public:
  QueryPanel(data::Connection& connection, ui::Prompter& prompter, QString table,
             grid::BoundCondition windowCondition, const QList<QueryField>& fields,
             QWidget* parent = nullptr);

  QList<PanelEntry> entries() const;

 signals:
  void queryRequested(const grid::BoundCondition& condition);
  void queryCancelled();

 private:
  struct Boxes {
    QueryField field;
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
  };

  QLineEdit* addBox(const QString& name, const QString& hint);
  void checkNumber(QLineEdit* box);
  void browse(const Boxes& boxes);
  void runQuery();
  void clearBoxes();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  QString table_;
  grid::BoundCondition windowCondition_;
  QList<Boxes> boxes_;
};

}  // namespace qor::stats
