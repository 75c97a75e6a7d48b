#pragma once

#include <QObject>

class QDateEdit;
class QLineEdit;

namespace qor::forms {

// The date entry of a data form's date edit. Entering the edit (unless it is read-only)
// shows the date picker "DateTimePicker1" in its place, the edit narrowed by 16 pixels so
// that the picker's button shows beside it, set to the edit's date or else today; a date
// chosen there is written into the edit as "yyyy-MM-dd", and so into the record. Moving on
// to another control widens the edit again and hides the picker.
class DateEntry : public QObject {
  Q_OBJECT

 public:
  explicit DateEntry(QLineEdit& edit);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void enter();
  void leaveUnlessStillInside();
  bool holdsFocus() const;

  QLineEdit& edit_;
  QDateEdit* picker_;
  bool entered_ = false;
};

}  // namespace qor::forms
