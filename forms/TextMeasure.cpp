/*
 * Measures text in the generated controls' font and builds that font from the look settings. The
 * flow layout depends on TextMeasure, so another implementation can stand in for FontMeasure.
 */
#include "forms/TextMeasure.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "forms/FormLookSettings.h"

namespace qor::forms {

FontMeasure::FontMeasure(QFont font) : font_(std::move(font)) {}

int FontMeasure::textWidth(const QString& text) const {
  return QFontMetrics(font_).horizontalAdvance(text);
}

int FontMeasure::fontHeight() const {
  // A font sized in pixels already gives its height.
  if (font_.pixelSize() > 0) return font_.pixelSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dotsPerInch = screen ? screen->logicalDotsPerInchY() : 96.0;
  // Points become pixels at the screen's logical DPI, or 96 when there is no screen. Example: 12
  // pt at 96 DPI gives 16.
  return qRound(font_.pointSizeF() * dotsPerInch / 72.0);
}

QFont formFont(const FormLookSettings& look) {
  QFont font(look.fontName);
  // A size of 0 or less keeps QFont's default point size.
  if (look.fontSize > 0) font.setPointSize(look.fontSize);
  return font;
}

}  // namespace qor::forms
