#pragma once

#include <QObject>
#include <functional>

class QTimer;

namespace qor::settings {
class IniFile;
}

namespace qor::shell {

// The main window's notice timer ("Timer2"): polls for unread notices once a second after
// login, then every Message/Time seconds; a Time of 0 stops the polling.
class NoticeTimer : public QObject {
  Q_OBJECT
 public:
  NoticeTimer(settings::IniFile& settings, QObject* parent = nullptr);

  // The check for unread notices of the current user; until one is installed there are none.
  void setUnreadCheck(std::function<bool()> check) { hasUnread_ = std::move(check); }
  // Opens the message window; runs while the timer is stopped.
  void setShowMessages(std::function<void()> show) { showMessages_ = std::move(show); }

  // Starts polling with a first interval of one second (after login and after a notice
  // is published).
  void start();
  void stop();
  bool isActive() const;
  int interval() const;

  void tick();

 private:
  settings::IniFile& settings_;
  QTimer* timer_;
  std::function<bool()> hasUnread_ = [] { return false; };
  std::function<void()> showMessages_ = [] {};
};

}  // namespace qor::shell
