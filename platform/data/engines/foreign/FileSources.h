#pragma once

#include <memory>

namespace qor::data {

class ConnectionString;
class ForeignSource;

// The sources of the foreign engines, opened from their connection strings. Each throws
// DataError (CannotOpen) with the reason when the file cannot be read as its format.

// A workbook (Extended Properties=Excel ...): .xlsx or .xls, told apart by the file's
// first bytes.
std::unique_ptr<ForeignSource> openWorkbookSource(const ConnectionString& source);
// A folder of dBase/FoxPro tables, each .dbf file a table named after the file.
std::unique_ptr<ForeignSource> openDbfFolderSource(const ConnectionString& source);
// A folder of Paradox tables, each .db file a table named after the file (with its blob
// file, .mb, beside it).
std::unique_ptr<ForeignSource> openParadoxFolderSource(const ConnectionString& source);
// An Access/Jet database (.mdb, .accdb).
std::unique_ptr<ForeignSource> openAccessSource(const ConnectionString& source);

}  // namespace qor::data
