#pragma once

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "support/FormInput.h"

namespace qor::test {

// Selects the edit's text and types over it.
inline void typeIntoEdit(const QWidget& window, const QString& edit, const QString& text) {
  QLineEdit* box = formControl<QLineEdit>(window, edit);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  typeText(box, text);
}

}  // namespace qor::test
