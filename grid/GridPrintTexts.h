#pragma once

#include "platform/ui/GridPrintTexts.h"

namespace qor::grid {

using ui::GridPrintTexts;
using ui::PageTexts;

}  // namespace qor::grid
