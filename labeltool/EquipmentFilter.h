#pragma once

#include <QString>
#include <optional>

namespace qor::labeltool {

// The list filter of the three choice lists: "lb='…'", "bm='…'" and "syqk='…'" for each
// chosen value, joined by " and "; empty when nothing is chosen. A quote inside a value
// is doubled, so a value such as 5'号楼 filters like any other.
QString equipmentFilter(const std::optional<QString>& category,
                        const std::optional<QString>& department,
                        const std::optional<QString>& state);

}  // namespace qor::labeltool
