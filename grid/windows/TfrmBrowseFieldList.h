#pragma once

#include <QDialog>
#include <QString>

#include "platform/data/Params.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// Where the values of a value list come from: the distinct values of one column, narrowed
// by a condition (SQL text with its own named parameters; empty for every row).
struct ValueSource {
  QString table;
  QString field;
  QString condition;
  data::Params conditionParams;
};

// "选择:" + caption: the distinct values of a column, in query order, to pick one from.
class TfrmBrowseFieldList : public QDialog {
  Q_OBJECT
 public:
  TfrmBrowseFieldList(data::Connection& connection, ui::Prompter& prompter, ValueSource source,
                      const QString& caption, QWidget* parent = nullptr);

  // Runs the distinct query; a failing query is shown and leaves the list empty.
  void loadValues();
  // The value taken by "确认" or a double click; empty otherwise.
  QString chosenValue() const { return chosenValue_; }

 private slots:
  void btnOKClick();
  void ListBox1DblClick(QListWidgetItem* item);

 private:
  QString distinctStatement() const;

  data::Connection& connection_;
  ui::Prompter& prompter_;
  ValueSource source_;
  QString chosenValue_;
  QListWidget* valueList_ = nullptr;
};

// Shows the dialog modally and answers the chosen value, or empty.
QString chooseValue(data::Connection& connection, ui::Prompter& prompter, const ValueSource& source,
                    const QString& caption, QWidget* parent = nullptr);

}  // namespace qor::grid
