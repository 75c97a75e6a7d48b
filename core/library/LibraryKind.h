#pragma once

namespace qor::core {

// What the open database is: a resource library with its metadata tables, or a bare one (a
// plain data source, or a database without usys_system) that has no dictionary to read.
enum class LibraryKind { Resource, Bare };

}  // namespace qor::core
