#include "grid/windows/DatePicker.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLineEdit>

namespace qor::grid {

DatePicker::DatePicker(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::FocusIn) showCalendar();
  if (watched == box_ && event->type() == QEvent::FocusOut && calendar_) calendar_->hide();
  return false;
}

void DatePicker::showCalendar() {
  QWidget* window = box_->window();
  if (!calendar_) {
    calendar_ = new QCalendarWidget(window);
    calendar_->setObjectName(QStringLiteral("DatePicker"));
    calendar_->setFocusPolicy(Qt::NoFocus);
    for (QWidget* part : calendar_->findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& day) {
      box_->setText(day.toString(QStringLiteral("yyyy-MM-dd")));
      calendar_->hide();
    });
  }
  const QDate typed = QDate::fromString(box_->text(), QStringLiteral("yyyy-MM-dd"));
  if (typed.isValid()) calendar_->setSelectedDate(typed);
  calendar_->adjustSize();
  calendar_->move(box_->mapTo(window, QPoint(0, box_->height())));
  calendar_->raise();
  calendar_->show();
}

}  // namespace qor::grid
