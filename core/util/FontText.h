#pragma once

#include <QString>

class QColor;
class QFont;

namespace qor::util {

// The text form in which layouts store a font with its colour:
//   colour|height|name|pitch|pixels per inch|size|FLAGS
// colour as a Windows colour number (0x00BBGGRR), height in pixels (negative: character
// height), pitch 0 default / 1 variable / 2 fixed, size in points, and four "y"/"n" flags
// for bold, italic, underline and strike-out. Example: 0|-12|宋体|0|96|9|ynnn.
QString FontToText(const QFont& font, const QColor& colour);

// Reads a font text into font and colour. Runs of "|" count as one separator. The size,
// when positive, wins over the height. Returns false and changes nothing when the text is
// empty or is no font text (fewer than six values, or a number that does not read).
bool TextToFont(const QString& text, QFont& font, QColor& colour);

}  // namespace qor::util
