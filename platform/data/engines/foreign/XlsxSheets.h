#pragma once

#include "platform/data/engines/foreign/SheetSource.h"

namespace qor::data {

// The worksheets of an Office Open XML workbook (.xlsx), read with libzip and pugixml:
// shared and inline strings, numbers, yes/no cells, and numbers whose cell format is a
// date or time format as dates, times or both. Formula cells give their stored result.
// Throws DataError (CannotOpen) for a file that is not such a workbook.
std::vector<SheetCells> readXlsxSheets(const QString& path);

}  // namespace qor::data
