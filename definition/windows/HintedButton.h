#pragma once

#include <QPushButton>

#include "platform/ui/Named.h"

namespace qor::definition {

// A named push button with its hint, as the wizard's small arrow buttons are made.
inline QPushButton* hintedButton(const QString& text, const QString& hint, const char* name,
                                 QWidget* parent) {
  auto* button = ui::named(new QPushButton(text, parent), name);
  button->setToolTip(hint);
  return button;
}

}  // namespace qor::definition
