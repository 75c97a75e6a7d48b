#pragma once

#include <QString>

namespace qor::ui {

// Gives a new widget the object name tests and style sheets find it by, inline where it
// is created: form->addRow("密码:", named(new QLineEdit(this), "edtPassword")).
template <typename W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace qor::ui
