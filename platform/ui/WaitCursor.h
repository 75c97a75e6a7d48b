#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace qor::ui {

// Shows the wait cursor for the life of the object (the hourglass of long operations).
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace qor::ui
