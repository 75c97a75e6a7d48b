#pragma once

#include <QDialog>
#include <functional>

#include "grid/SearchableFields.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

enum class SearchStart;
struct ReplaceRequest;

// "数据替换": finds records by the text of a chosen field and replaces it, one record or
// the whole current data set, or ("字段") gives every record the value of an expression
// over its columns. A grid window keeps one and opens it again and again on its current
// records; the field list comes from the records of the first opening.
class TfrmReplace : public QDialog {
  Q_OBJECT
 public:
  // The records attached must read and write through `connection`.
  TfrmReplace(data::Connection& connection, ui::Prompter& prompter, FieldCaption caption,
              QWidget* parent = nullptr);

  // Makes the records the ones worked on from now on; the first call fills the field list.
  void attach(data::Recordset& records);
  // Attaches the records and shows the dialog modally.
  void replaceIn(data::Recordset& records);

 private slots:
  void btnFirstClick();
  void btnNextClick();
  void btnReplaceClick();
  void btnReplaceAllClick();
  void btnCancelClick();
  void chkFieldClick();
  void cmbFieldChange();

 private:
  ReplaceRequest request() const;
  void search(SearchStart start);
  void enableReplacing(bool on);
  // Runs a command on the attached records; a database failure is shown, not thrown.
  void runOnRecords(const std::function<void()>& command);

  data::Connection& connection_;
  ui::Prompter& prompter_;
  FieldCaption caption_;
  data::Recordset* records_ = nullptr;
  QComboBox* fieldBox_ = nullptr;
  QLabel* searchLabel_ = nullptr;
  QLineEdit* searchBox_ = nullptr;
  QLineEdit* replacementBox_ = nullptr;
  QCheckBox* fuzzySwitch_ = nullptr;
  QCheckBox* caseSwitch_ = nullptr;
  QCheckBox* wholeValueSwitch_ = nullptr;
  QCheckBox* fieldSwitch_ = nullptr;
  QPushButton* replaceButton_ = nullptr;
  QPushButton* replaceAllButton_ = nullptr;
};

}  // namespace qor::grid
