#pragma once

#include <ostream>

#include "platform/data/Engine.h"

namespace qor::data {

// Failing checks and parameterised test names show the engine by name, not as bytes.
// Every test file that compares or runs on engines includes this, so the whole program
// prints them one way.
inline void PrintTo(Engine engine, std::ostream* out) { *out << engineName(engine).toStdString(); }

}  // namespace qor::data
