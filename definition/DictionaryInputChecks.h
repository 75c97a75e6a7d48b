#pragma once

#include <QString>
#include <optional>

namespace qor::definition {

// The dictionary editor's checks of what is typed into a row. They only report: the text
// stays in the row either way.

// The message for a default value that does not suit the field's dictionary type
// ("日期", "时间", "货币", "整数", "浮点", "自动"; other types take any text); nothing when
// it suits or is empty. A date field also takes "DATETIME" (now).
std::optional<QString> defaultValueProblem(const QString& type, const QString& defaultValue);

// A maximum below the minimum, both read as numbers (text that is no number reads as 0).
bool isRangeReversed(const QString& minimum, const QString& maximum);

}  // namespace qor::definition
