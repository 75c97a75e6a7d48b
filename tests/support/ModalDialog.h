#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qor::test {

// Works with the modal window a command opens, once it is shown; the window must be
// closed by `action`. Called from inside an action, it reaches the window that action opens.
inline void whenModalShown(std::function<void(QWidget&)> action) {
  QTimer::singleShot(0, [action] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    action(*modal);
  });
}

}  // namespace qor::test
