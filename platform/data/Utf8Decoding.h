#pragma once

#include <QtGlobal>

namespace qor::data {

// Decodes UTF-8 made of one-, two- and three-byte sequences (all of the Basic Multilingual
// Plane: ASCII and Chinese alike) into out, which has room for `length` UTF-16 units;
// answers the units written. Answers -1 (out may then hold a part) for text this does not
// take: four-byte sequences, malformed or overlong bytes, encoded surrogates, and a leading
// byte-order mark; Qt's decoder handles those its own way. Several times faster than Qt's
// decoder on short Chinese texts, which a load decodes by the million.
qsizetype decodeCommonUtf8(const char* text, qsizetype length, char16_t* out);

}  // namespace qor::data
