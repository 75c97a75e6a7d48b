#include "platform/data/Utf8Decoding.h"

namespace qor::data {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

qsizetype decodeCommonUtf8(const char* text, qsizetype length, char16_t* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(text);
  const auto* const end = in + length;
  char16_t* const start = out;
  if (length >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) return -1;
  while (in < end) {
    const unsigned lead = *in;
    if (lead < 0x80) {
      *out++ = static_cast<char16_t>(lead);
      ++in;
    } else if (lead >= 0xC2 && lead < 0xE0 && end - in >= 2 && isContinuation(in[1])) {
      *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
      in += 2;
    } else if (lead >= 0xE0 && lead < 0xF0 && end - in >= 3 && isContinuation(in[1]) &&
               isContinuation(in[2])) {
      const unsigned unit = ((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F);
      if (unit < 0x800 || (unit >= 0xD800 && unit < 0xE000)) return -1;
      *out++ = static_cast<char16_t>(unit);
      in += 3;
    } else {
      return -1;
    }
  }
  return out - start;
}

}  // namespace qor::data
