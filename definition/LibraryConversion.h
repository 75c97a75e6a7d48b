#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace qor::data {
class Connection;
}

namespace qor::definition {

// Whether the source holds a library's metadata (a table usys_system): an Access-format
// library rather than a plain database.
bool holdsLibraryMetadata(const data::Connection& source);

// The library file suggested beside an Access file: its name with ".qor", or with "1",
// "2", ... after the name while such a file exists.
QString suggestedLibraryPath(const QString& sourcePath);

struct ConvertedTable {
  QString name;
  int rows = 0;
};

struct ConversionResult {
  std::vector<ConvertedTable> tables;  // in the order copied
  bool cancelled = false;
};

// Told before each table (rows 0) and after each part of its rows (a few thousand): the
// tables copied so far, their count, the table under way and its rows copied so far.
// Returning false cancels the conversion.
using ConversionProgress = std::function<bool(int done, int count, const QString& table, int rows)>;

// Makes the library file `target` from every table of the source and every row. A library
// source gets the metadata tables of a library made here, holding its own rows (columns it
// has beyond ours are added, so nothing is lost) and its ids; a plain source gives a bare
// library file. Every other table is made as the table import makes it, keeping its
// auto-numbers (other tables refer to them). The file is built under a name of its own and
// moved into place when finished: an existing target is never touched (DataError, also
// when it appears meanwhile), and a failure or a cancel leaves nothing under the target.
ConversionResult convertToLibraryFile(data::Connection& source, const QString& target,
                                      const ConversionProgress& progress);

}  // namespace qor::definition
