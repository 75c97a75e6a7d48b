#include "forms/windows/DateEntry.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace qor::forms {
namespace {

// The width of the picker's button, which shows beside the narrowed edit.
constexpr int kButtonWidth = 16;

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

}  // namespace

DateEntry::DateEntry(QLineEdit& edit)
    : QObject(&edit), edit_(edit), picker_(new QDateEdit(edit.parentWidget())) {
  picker_->setObjectName(QStringLiteral("DateTimePicker1"));
  picker_->setCalendarPopup(true);
  picker_->setDisplayFormat(kDateFormat);
  picker_->hide();
  connect(picker_, &QDateEdit::dateChanged, this,
          [this](QDate date) { edit_.setText(date.toString(kDateFormat)); });
  edit_.installEventFilter(this);
  picker_->installEventFilter(this);
}

bool DateEntry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == &edit_ && !entered_ && !edit_.isReadOnly())
    enter();
  // Where the focus went is known once the move is over.
  if (event->type() == QEvent::FocusOut && entered_)
    QTimer::singleShot(0, this, &DateEntry::leaveUnlessStillInside);
  return QObject::eventFilter(watched, event);
}

void DateEntry::enter() {
  entered_ = true;
  const QDate shown =
      QDate::fromString(edit_.text().trimmed().left(kDateFormat.size()), kDateFormat);
  {
    const QSignalBlocker quiet(picker_);
    picker_->setDate(shown.isValid() ? shown : QDate::currentDate());
  }
  picker_->setFont(edit_.font());
  picker_->setGeometry(edit_.geometry());
  picker_->stackUnder(&edit_);
  picker_->show();
  edit_.resize(edit_.width() - kButtonWidth, edit_.height());
}

bool DateEntry::holdsFocus() const {
  // The picker's calendar is a window of its own, so its parents are followed by hand.
  for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
    if (widget == &edit_ || widget == picker_) return true;
  return false;
}

void DateEntry::leaveUnlessStillInside() {
  if (!entered_ || holdsFocus()) return;
  entered_ = false;
  picker_->hide();
  edit_.resize(edit_.width() + kButtonWidth, edit_.height());
}

}  // namespace qor::forms
