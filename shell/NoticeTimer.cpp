#include "shell/NoticeTimer.h"

#include <QTimer>

#include "platform/settings/IniFile.h"

namespace qor::shell {

namespace {
constexpr int kFirstInterval = 1000;
}

NoticeTimer::NoticeTimer(settings::IniFile& settings, QObject* parent)
    : QObject(parent), settings_(settings), timer_(new QTimer(this)) {
  timer_->setObjectName(QStringLiteral("Timer2"));
  connect(timer_, &QTimer::timeout, this, &NoticeTimer::tick);
}

void NoticeTimer::start() { timer_->start(kFirstInterval); }

void NoticeTimer::stop() { timer_->stop(); }

bool NoticeTimer::isActive() const { return timer_->isActive(); }

int NoticeTimer::interval() const { return timer_->interval(); }

void NoticeTimer::tick() {
  const int seconds = settings_.readInteger(QStringLiteral("Message"), QStringLiteral("Time"), 5);
  if (seconds == 0) {
    // A zero interval would fire without pause in Qt; zero means no polling at all.
    timer_->stop();
    return;
  }
  if (hasUnread_()) {
    timer_->stop();
    showMessages_();
    timer_->start();
  }
  if (timer_->interval() == kFirstInterval) timer_->setInterval(seconds * 1000);
}

}  // namespace qor::shell
