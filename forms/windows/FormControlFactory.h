#pragma once

#include <QList>

#include "forms/FormControlPlan.h"

class QFont;
class QTabWidget;
class QWidget;

namespace qor::data {
class Recordset;
}
namespace qor::ui {
class Prompter;
class RecordBinder;
}  // namespace qor::ui

namespace qor::forms {

// Builds the pages of a data form in `pageControl` (one tab a caption of the plan, each a
// scrolling page "SizerPanel" + n) and on them every control and label of the plan, in
// `font`, with its name, bounds, hint and read-only state; each readable field's control is
// bound through `binder`, and an edit with a range checks it through `prompter`; Tab
// follows each page's controls in screen order. Returns the field controls in plan order.
QList<QWidget*> buildFormPages(QTabWidget& pageControl, const FormPlan& plan, const QFont& font,
                               ui::RecordBinder& binder, data::Recordset& records,
                               ui::Prompter& prompter);

// Makes a generated control read-only and paints it as such.
void makeReadOnly(QWidget& control);

}  // namespace qor::forms
