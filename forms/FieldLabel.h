#pragma once

#include <QRect>
#include <QString>

#include "forms/FieldControlKind.h"

namespace qor::forms {

class TextMeasure;

// The caption of a field's label: the field's caption, with ShortCut its accelerator
// "(&1)" ... "(&9)", "(&A)" ... (by the field's index in the record set), and the colon
// when the settings ask for one.
QString fieldLabelCaption(const QString& caption, int fieldIndex, bool shortCut, bool colon);

// How the field labels of a form line up.
struct LabelColumn {
  bool aligned = true;     // one column for all labels (Label/LabelAlign, only without FormStyle)
  int longestCaption = 0;  // characters of the longest caption, 3 more with ShortCut
  int shortColumn = 5;     // Label/Left: the column width in characters for short captions
};

// Where a field's label goes beside its control: left of it (never left of 0), 21 high,
// reaching up to the control; centred on the control's height for edits, combo boxes and
// radio groups, else level with its top.
QRect fieldLabelBounds(const QRect& control, ControlKind kind, const LabelColumn& column,
                       const QString& caption, const TextMeasure& measure);

}  // namespace qor::forms
