#pragma once

#include <QString>

namespace qor::definition {

// A file chosen in the table import's file list, by its extension: how it is connected,
// and for a file that is one table (dBase .dbf, Paradox .db) that table and the name the
// import suggests for it (the file name in upper case without its extension). Databases
// and workbooks list their tables instead (table and suggestion empty).
struct ImportSourceFile {
  QString connectionString;
  QString table;
  QString targetName;
};

ImportSourceFile importSourceFile(const QString& path);

}  // namespace qor::definition
