#pragma once

#include <QList>
#include <QString>

class QFont;
class QWidget;

namespace qor::ui {

// The width in pixels of text drawn in font.
int GetTextWidth(const QString& text, const QFont& font);

// Orders controls by top, then left (negative, zero, positive): the tab order of data forms.
int CompareControlPosition(const QWidget* a, const QWidget* b);

// Scales column widths so that the columns fill a grid of gridWidth pixels, leaving 40 for
// the indicator and scroll bar: each width w becomes round(w * f + 0.9) with
// f = (gridWidth - 40) / sum of widths, and when the columns grew the last gets 30 more.
// Columns without any width are returned unchanged.
QList<int> FitGridColumns(const QList<int>& widths, int gridWidth);

}  // namespace qor::ui
