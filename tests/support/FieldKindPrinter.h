#pragma once

#include <ostream>

#include "platform/data/FieldKind.h"

namespace qor::data {

// Failing checks show a field kind by its name, not as bytes. Every test file that
// compares kinds includes this, so the whole program prints them one way.
inline void PrintTo(FieldKind kind, std::ostream* out) {
  *out << fieldKindName(kind).toStdString();
}

}  // namespace qor::data
