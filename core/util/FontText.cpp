#include "core/util/FontText.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>

namespace qor::util {

namespace {

// Heights are measured at the standard screen resolution, so a stored text does not depend
// on the screen it was written on.
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;
constexpr int kFixedPitch = 2;
constexpr int kDefaultPitch = 0;
// Windows colour numbers with a high byte are system colours (the window text colour and
// the like) rather than RGB values.
constexpr quint32 kSystemColourMask = 0xFF000000u;

int windowsColourOf(const QColor& colour) {
  return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QColor colourOfWindowsColour(int value) {
  if (quint32(value) & kSystemColourMask)
    return QGuiApplication::palette().color(QPalette::WindowText);
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QChar flag(bool on) { return on ? u'y' : u'n'; }

}  // namespace

QString FontToText(const QFont& font, const QColor& colour) {
  int size = qRound(font.pointSizeF());
  int height = -qRound(font.pointSizeF() * kPixelsPerInch / kPointsPerInch);
  if (font.pointSizeF() <= 0) {  // a font sized in pixels
    size = qRound(font.pixelSize() * double(kPointsPerInch) / kPixelsPerInch);
    height = -font.pixelSize();
  }
  const int pitch = font.fixedPitch() ? kFixedPitch : kDefaultPitch;
  QString flags;
  flags += flag(font.bold());
  flags += flag(font.italic());
  flags += flag(font.underline());
  flags += flag(font.strikeOut());
  return QStringList{QString::number(windowsColourOf(colour)),
                     QString::number(height),
                     font.family(),
                     QString::number(pitch),
                     QString::number(kPixelsPerInch),
                     QString::number(size),
                     flags}
      .join(u'|');
}

bool TextToFont(const QString& text, QFont& font, QColor& colour) {
  const QStringList values = text.split(u'|', Qt::SkipEmptyParts);
  if (values.size() < 6) return false;
  bool colourOk = false, heightOk = false, pitchOk = false, ppiOk = false, sizeOk = false;
  const int windowsColour = values[0].toInt(&colourOk);
  const int height = values[1].toInt(&heightOk);
  const QString& name = values[2];
  const int pitch = values[3].toInt(&pitchOk);
  values[4].toInt(&ppiOk);  // only Windows needs it to turn sizes into heights
  const int size = values[5].toInt(&sizeOk);
  if (!colourOk || !heightOk || !pitchOk || !ppiOk || !sizeOk) return false;

  colour = colourOfWindowsColour(windowsColour);
  font.setFamily(name);
  font.setFixedPitch(pitch == kFixedPitch);
  if (size > 0) {
    font.setPointSize(size);
  } else if (height != 0) {
    font.setPixelSize(qAbs(height));
  }
  // The flags follow the last separator: bold, italic, underline, strike-out.
  const QString flags = text.mid(text.lastIndexOf(u'|') + 1);
  const auto isOn = [&flags](int i) { return i < flags.size() && flags[i] == u'y'; };
  font.setBold(isOn(0));
  font.setItalic(isOn(1));
  font.setUnderline(isOn(2));
  font.setStrikeOut(isOn(3));
  return true;
}

}  // namespace qor::util
