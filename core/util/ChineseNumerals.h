#pragma once

// The numerals have no tie to the library, so they live in platform, where the office
// templates write dates with them too; core keeps its names for its callers.
#include "platform/text/ChineseNumerals.h"

namespace qor::util {

using qor::text::ChineseDate;
using qor::text::ChineseDigits;
using qor::text::ChineseNumber;

}  // namespace qor::util
