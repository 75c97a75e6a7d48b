#pragma once

class QLineEdit;

namespace qor::ui {
class Prompter;
}

namespace qor::forms {

// An edit with a minimum and maximum checks the number typed when it is left: outside the
// range it says "输入值非法!其范围为:" + minimum + "至" + maximum and takes the focus back.
// An empty edit is not checked.
void checkRangeOnExit(QLineEdit& edit, double minimum, double maximum, ui::Prompter& prompter);

}  // namespace qor::forms
