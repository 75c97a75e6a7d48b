#pragma once

#include <QWidget>

#include "grid/GridStatement.h"

class QButtonGroup;

namespace qor::data {
class Connection;
}

namespace qor::grid {

// The birthday mode of a grid window: a panel above the grid to choose the span (today,
// this or next week, this or next month) whose birthdays the grid lists, with 打印 and 关闭.
// The window narrows its rows by the mode's condition each time a span is chosen.
class BirthdayMode : public QWidget {
  Q_OBJECT

 public:
  BirthdayMode(const data::Connection& connection, const QString& dateColumn,
               QWidget* parent = nullptr);

  // Chooses the first span (今天生日).
  void start();
  // The condition on the date column for the span chosen; nothing before one is.
  const BoundCondition& condition() const { return condition_; }

 signals:
  void spanChosen();
  void printRequested();
  void closeRequested();

 private:
  void choose(int span);

  const data::Connection& connection_;
  QString dateColumn_;
  BoundCondition condition_;
  QButtonGroup* spans_;
};

}  // namespace qor::grid
