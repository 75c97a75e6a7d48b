/*
 * Hooks a check onto an edit's editingFinished: text that parses as a number outside the inclusive
 * range raises an error box, and the focus is then put back into the edit.
 */
#include "forms/windows/RangeCheck.h"

#include <QLineEdit>
#include <QTimer>

#include "platform/ui/Prompter.h"

namespace qor::forms {
namespace {

// Fifteen significant digits print bounds as they were given, e.g. 0.1 as "0.1" and 1000000 as
// "1000000".
QString numberText(double value) { return QString::number(value, 'g', 15); }

}  // namespace

void checkRangeOnExit(QLineEdit& edit, double minimum, double maximum, ui::Prompter& prompter) {
  QLineEdit* target = &edit;
  QObject::connect(
      target, &QLineEdit::editingFinished, target, [target, minimum, maximum, &prompter] {
        bool isNumber = false;
        const double value = target->text().trimmed().toDouble(&isNumber);
        // Text that is not a number, empty text included, passes unchecked, and a value equal to
        // either bound is accepted.
        if (!isNumber || (value >= minimum && value <= maximum)) return;
        prompter.error(QStringLiteral("系统提示"), QStringLiteral("输入值非法!其范围为:") +
                                                       numberText(minimum) + QStringLiteral("至") +
                                                       numberText(maximum));
        // The focus is taken back once the move that left the edit is over.
        QTimer::singleShot(0, target, [target] { target->setFocus(); });
      });
}

}  // namespace qor::forms
