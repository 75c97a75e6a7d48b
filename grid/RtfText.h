#pragma once

#include <QByteArray>
#include <QString>

namespace qor::grid {

// The plain text of an RTF document: paragraphs and line breaks become new lines, tabs
// stay, "\'hh" bytes and "\uN" characters are decoded (bytes as GBK, the code page of
// Chinese RTF files); font, colour and style tables, pictures and other destinations are
// left out, and so is the formatting.
QString rtfPlainText(const QByteArray& rtf);

}  // namespace qor::grid
