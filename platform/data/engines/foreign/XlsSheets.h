#pragma once

#include "platform/data/engines/foreign/SheetSource.h"

namespace qor::data {

// The worksheets of an Excel 97–2003 (BIFF) workbook, read through FreeXL. Throws DataError
// (CannotOpen) for a file FreeXL cannot read and for a workbook protected by a password.
std::vector<SheetCells> readXlsSheets(const QString& path);

}  // namespace qor::data
