#pragma once

class QString;

namespace qor::ui {
class Prompter;
}

namespace qor::data {

class Recordset;

// The plain data text file: a first line of the fields' display names joined by ",", then
// one line per record with the values joined by ","; no quoting, CR LF line ends, GB18030
// text. Memo line breaks are written as "#"; other large objects as empty values.

// Writes every record from the first, opening the dataset when needed and restoring its
// open state; bound controls are held meanwhile. A dataset without records writes no file
// (returns false). Throws DataError when the file cannot be written.
bool ExportDataText(Recordset& dataset, const QString& fileName);

// Appends and posts one record per data line of an existing file (UTF-8 or GB18030),
// matching the header names to the fields' display names. When no name matches, warns
// "导入的数据和当前表数据结构不同，导入失败！" and imports nothing. Returns the number of
// records imported.
int ImportDataText(const QString& fileName, Recordset& dataset, ui::Prompter& prompter);

}  // namespace qor::data
