#pragma once

#include <QByteArray>
#include <QString>

namespace qor::text {

// The reversible scrambling of stored passwords: each byte of the text in the ANSI code
// page plus 123 modulo 256. The scrambled bytes are carried in a QString one character
// per byte (U+0000..U+00FF), so they survive storage in UTF-8 files and text columns.
QByteArray scrambleBytes(const QByteArray& clear);
QByteArray unscrambleBytes(const QByteArray& scrambled);

QString scramble(const QString& clear);
QString unscramble(const QString& scrambled);

}  // namespace qor::text
