#pragma once

#include <QHBoxLayout>
#include <QWidget>
#include <initializer_list>

namespace qor::ui {

// The row of command buttons under a dialog's fields, pushed to the right.
inline QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QWidget* button : buttons) row->addWidget(button);
  return row;
}

}  // namespace qor::ui
