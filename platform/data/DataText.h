#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qor::data {

class Recordset;

// The plain data text file: a first line of the fields' display names joined by ",", then
// one line per record with the values joined by ","; CR LF line ends, GB18030 text. Values
// are quoted where they must be (DataTextFormat.h), so memo line breaks stay line breaks;
// in files without quoting, "#" in a memo value stands for a line break. Other large
// objects are written as empty values.

// Writes every record from the first, opening the dataset when needed and restoring its
// open state; bound controls are held meanwhile and the current record stays. The fields
// named in leftOutFields (any case) are not written. A dataset without records writes no
// file (returns false). Throws DataError when the file cannot be written.
bool ExportDataText(Recordset& dataset, const QString& fileName,
                    const QStringList& leftOutFields = {});

// The field a header name stands for, -1 for none.
using DataTextColumnLookup = std::function<int(const QString& headerName)>;

struct DataTextImport {
  int records = 0;
  QStringList leftOutColumns;  // header names that stand for no field, in file order
};

// Appends and posts one record per data line of an existing file (UTF-8 with or without a
// byte-order mark, GB18030 otherwise: one encoding for the whole file), matching the header
// names to fields through the lookup, by default to the fields' display names. Throws
// DataError (BadInput) "导入的数据和当前表数据结构不同，导入失败！" and imports nothing when no
// name matches, and DataError (CannotOpen) when the file cannot be read.
DataTextImport ImportDataText(const QString& fileName, Recordset& dataset,
                              const DataTextColumnLookup& lookup = {});

}  // namespace qor::data
