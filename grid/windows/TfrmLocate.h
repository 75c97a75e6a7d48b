#pragma once

#include <QDialog>

#include "grid/SearchableFields.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qor::data {
class Recordset;
}
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

enum class SearchStart;

// "记录查找": walks a grid's records to the next one whose chosen field matches the typed
// text. A grid window keeps one and opens it again and again on its current records; the
// field list comes from the records of the first opening.
class TfrmLocate : public QDialog {
  Q_OBJECT
 public:
  TfrmLocate(ui::Prompter& prompter, FieldCaption caption, QWidget* parent = nullptr);

  // Makes the records the ones searched from now on; the first call fills the field list.
  void attach(data::Recordset& records);
  // Attaches the records and shows the dialog modally.
  void locateIn(data::Recordset& records);

 private slots:
  void btnFirstClick();
  void btnNextClick();
  void chkFuzzyClick();

 private:
  // Runs "第一条" or "下一条" on the chosen field with the ticked options.
  void search(SearchStart start);

  ui::Prompter& prompter_;
  FieldCaption caption_;
  data::Recordset* records_ = nullptr;
  QComboBox* fieldBox_ = nullptr;
  QLineEdit* valueBox_ = nullptr;
  QCheckBox* fuzzySwitch_ = nullptr;
  QCheckBox* prefixSwitch_ = nullptr;
};

}  // namespace qor::grid
