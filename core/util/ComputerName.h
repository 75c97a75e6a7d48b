#pragma once

#include <QString>

namespace qor::util {

// The name of this computer as the online list records it: the host
// name without its domain, at most 15 characters (the length of a Windows computer name,
// so it fits the stored column); empty when it cannot be read.
QString GetComputerName();

}  // namespace qor::util
