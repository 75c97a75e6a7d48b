#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/dictionary/FieldDescriptionServices.h"

class QComboBox;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}

namespace qor::forms {

// A data form's pick-list box: its field stores the code of the item chosen or the text
// typed (what stands before the first "|"); the look-up table's record of an item's code
// fills the form's fields of the same names, and a text that is no item's empties them.
// "列表选择..." opens the look-up table's records in the record chooser, whose chosen record
// fills the fields. While a record is shown, a coded item shows its name and the hint names
// field and code. A list without a look-up table only stores its codes. Moving into the
// box drops its list, as wide as its widest item; typing closes the list and goes on in the
// box.
class PickListBox : public QObject {
  Q_OBJECT

 public:
  PickListBox(QComboBox& box, QString field, data::Recordset& records, data::Connection& connection,
              ui::Prompter& prompter, core::LookupSource source);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void dropDown();
  void showValue();
  void takeText(const QString& text);
  void chooseFromRecords();
  // Runs a change of the record; a database failure is shown, not thrown.
  void change(const std::function<void()>& action);
  QStringList items() const;

  QComboBox& box_;
  QString field_;
  data::Recordset& records_;
  data::Connection& connection_;
  ui::Prompter& prompter_;
  core::LookupSource source_;
  bool showing_ = false;
  bool writing_ = false;
};

}  // namespace qor::forms
