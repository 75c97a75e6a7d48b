#pragma once

#include <QRect>

namespace qor::forms {

class FormLayout;

struct FormWindowGeometry {
  QRect bounds;
  bool maximized = false;
};

// The window's bounds from the layout ("formwidth", "formHeight", "formLeft", "formtop",
// each defaulting to the current bounds). A stored negative top or left opens the window
// maximized. A window stored where the screen no longer shows it all (another monitor, a
// larger screen) is moved, and shrunk if need be, into the available screen area.
FormWindowGeometry formWindowGeometry(const FormLayout& layout, const QRect& current,
                                      const QRect& available);

}  // namespace qor::forms
