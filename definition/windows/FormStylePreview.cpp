/*
 * Paints a fixed 120 by 90 picture of three sample fields, each a grey label bar and a white edit
 * box, laid out by the style number.
 */
#include "definition/windows/FormStylePreview.h"

#include <QPainter>

namespace qor::definition {

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;
constexpr int kRows = 3;

void drawField(QPainter& painter, const QRect& label, const QRect& edit) {
  painter.fillRect(label, QColor(0x80, 0x80, 0x80));
  painter.setBrush(Qt::white);
  painter.drawRect(edit);
}

}  // namespace

QPixmap formStylePreview(int style) {
  QPixmap picture(kWidth, kHeight);
  picture.fill(QColor(0xF0, 0xF0, 0xF0));
  QPainter painter(&picture);
  painter.setPen(QColor(0x40, 0x40, 0x40));
  for (int row = 0; row < kRows; ++row) {
    // Style 0 puts the label over a wide edit, with rows starting at 8, 34 and 60; any other value
    // puts it beside the edit, with rows at 12, 36 and 60.
    if (style == 0) {
      const int top = 8 + row * 26;
      drawField(painter, QRect(10, top, 40, 6), QRect(10, top + 9, 100, 12));
    } else {
      const int top = 12 + row * 24;
      drawField(painter, QRect(10, top + 3, 30, 6), QRect(46, top, 64, 12));
    }
  }
  return picture;
}

}  // namespace qor::definition
