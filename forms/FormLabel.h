#pragma once

#include <QRect>
#include <QString>

namespace qor::forms {

class FormLayout;

// A label of a data form: a field's label or one the user added in the designer.
struct LabelPlan {
  QString name;  // "DynaLabel" + field index, "UserDefineLabel" + n
  QString caption;
  int page = 1;
  QRect bounds;        // a width of 0 leaves the label as wide as its text
  bool title = false;  // the form's title, in a 24-point font
};

// The stored caption of the label replaces its default; a label then captioned like the
// window is the form's title (top 25, moved 150 to the right); finally the stored bounds
// replace the default ones, but only when all four of them are stored.
void finishLabel(LabelPlan& label, const FormLayout& layout, const QString& windowCaption);

}  // namespace qor::forms
