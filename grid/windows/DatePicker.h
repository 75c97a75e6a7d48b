#pragma once

#include <QObject>
#include <QPointer>

class QCalendarWidget;
class QLineEdit;

namespace qor::grid {

// A calendar under a date box while the box has the focus: a day clicked is written into the
// box as "yyyy-MM-dd". Typing in the box stays possible; the calendar never takes the focus.
class DatePicker : public QObject {
  Q_OBJECT
 public:
  explicit DatePicker(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showCalendar();

  QLineEdit* box_;
  QPointer<QCalendarWidget> calendar_;
};

}  // namespace qor::grid
