#pragma once

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>

namespace qor::test {

// A named component of a form window; a missing one fails the test.
template <typename W = QWidget>
W* formControl(const QWidget& window, const QString& name) {
  auto* widget = window.findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

inline void clickFormButton(const QWidget& window, const QString& button) {
  QTest::mouseClick(formControl<QToolButton>(window, button), Qt::LeftButton);
}

// Types each character as a key press of its own (QTest::keyClicks knows ASCII only).
inline void typeText(QWidget* widget, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Selects the edit's text and types over it.
inline void typeIntoEdit(const QWidget& window, const QString& edit, const QString& text) {
  QLineEdit* box = formControl<QLineEdit>(window, edit);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  typeText(box, text);
}

}  // namespace qor::test
