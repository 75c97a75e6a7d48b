#pragma once

#include <QString>

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::core {

// Throws DataError with data::missingFileText when the library or Access file is missing.
void requireExistingFile(const QString& path);

// Closes the connection and opens the existing library file on it with the library
// password. Throws DataError with the engine's text; a file that is no library, or whose
// metadata tables are damaged, is refused before anything is written to it.
void connectLibraryFile(data::Connection& connection, const QString& path, const QString& password);

// "新建资源库": asks for the new file in the program folder (".qor" appended when missing),
// refuses an existing file, creates the library with the library password, connects the
// connection to it and builds the metadata tables. Every outcome is told to the user; true
// when created.
bool createLibrary(data::Connection& connection, ui::Prompter& prompter,
                   const QString& programFolder, const QString& password);

}  // namespace qor::core
