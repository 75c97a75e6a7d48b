#pragma once

#include <QString>

namespace qor::data {
enum class FieldKind;
}

namespace qor::core {

// The word the dictionary's Type column holds for a kind of column ("字符", "整数", ...);
// empty for kinds it has no word for.
QString dictionaryTypeWord(data::FieldKind kind);

}  // namespace qor::core
