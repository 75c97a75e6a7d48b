#include "platform/text/Scramble.h"

#include "platform/text/Encoding.h"

namespace qor::text {

namespace {
QByteArray shift(QByteArray bytes, int by) {
  for (char& c : bytes) c = char((quint8(c) + by) & 0xFF);
  return bytes;
}
}  // namespace

QByteArray scrambleBytes(const QByteArray& clear) { return shift(clear, 123); }
QByteArray unscrambleBytes(const QByteArray& scrambled) { return shift(scrambled, 256 - 123); }

QString scramble(const QString& clear) {
  return QString::fromLatin1(scrambleBytes(text::toGb18030(clear)));
}

QString unscramble(const QString& scrambled) {
  return text::fromGb18030(unscrambleBytes(scrambled.toLatin1()));
}

}  // namespace qor::text
