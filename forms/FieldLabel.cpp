/*
 * Builds a field label's caption and its bounds. labelLeft places the label's left edge from the
 * control's left edge and text widths measured by TextMeasure.
 */
#include "forms/FieldLabel.h"

#include "forms/TextMeasure.h"

namespace qor::forms {
namespace {

constexpr int kLabelHeight = 21;

QChar accelerator(int fieldIndex) {
  // Indices 0 to 8 give '1' to '9'; from 9 on the character code is index + 56, so 9 gives 'A'
  // (65) and 10 gives 'B'.
  return fieldIndex < 9 ? QChar(u'1' + fieldIndex) : QChar(char16_t(fieldIndex + 56));
}

int labelLeft(int controlLeft, const LabelColumn& column, const QString& caption,
              const TextMeasure& measure) {
  // An unaligned label sits its own width, colon included, left of the control.
  if (!column.aligned) return controlLeft - measure.textWidth(caption + QLatin1Char(':'));
  // Aligned labels share one column. Example: with shortColumn 5 and a longest caption of 8
  // characters, 8 < 10, so the column is 5 widths of "11"; a longest caption of 12 takes 12 widths
  // of "1".
  if (column.longestCaption < 2 * column.shortColumn)
    return controlLeft - column.shortColumn * measure.textWidth(QStringLiteral("11"));
  return controlLeft - measure.textWidth(QStringLiteral("1")) * column.longestCaption;
}

}  // namespace

QString fieldLabelCaption(const QString& caption, int fieldIndex, bool shortCut, bool colon) {
  QString text = caption;
  if (shortCut) text += QStringLiteral("(&") + accelerator(fieldIndex) + QLatin1Char(')');
  if (colon) text += QLatin1Char(':');
  return text;
}

QRect fieldLabelBounds(const QRect& control, ControlKind kind, const LabelColumn& column,
                       const QString& caption, const TextMeasure& measure) {
  // When the left edge is clamped to 0, the width below shrinks to control.left().
  const int left = qMax(0, labelLeft(control.left(), column, caption, measure));
  const bool centred =
      kind == ControlKind::Edit || kind == ControlKind::ComboBox || kind == ControlKind::RadioGroup;
  // Example: a 28-high edit at top 90 puts the 21-high label at 90 + 7/2 = 93.
  const int top = centred ? control.top() + (control.height() - kLabelHeight) / 2 : control.top();
  return QRect(left, top, control.left() - left, kLabelHeight);
}

}  // namespace qor::forms
