#pragma once

class QString;

namespace qor::data {

class Recordset;

// The plain data text file: a first line of the fields' display names joined by ",", then
// one line per record with the values joined by ","; CR LF line ends, GB18030 text. Values
// are quoted where they must be (DataTextFormat.h), so memo line breaks stay line breaks;
// in files without quoting, "#" in a memo value stands for a line break. Other large
// objects are written as empty values.

// Writes every record from the first, opening the dataset when needed and restoring its
// open state; bound controls are held meanwhile. A dataset without records writes no file
// (returns false). Throws DataError when the file cannot be written.
bool ExportDataText(Recordset& dataset, const QString& fileName);

// Appends and posts one record per data line of an existing file (UTF-8 with or without a
// byte-order mark, GB18030 otherwise: one encoding for the whole file), matching the header
// names to the fields' display names. Returns the number of records imported. Throws
// DataError (BadInput) "导入的数据和当前表数据结构不同，导入失败！" and imports nothing when no
// name matches, and DataError (CannotOpen) when the file cannot be read.
int ImportDataText(const QString& fileName, Recordset& dataset);

}  // namespace qor::data
