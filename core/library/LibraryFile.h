#pragma once

#include <QString>

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::core {


// "找不到文件“path”": a library or database file that is not there.
QString missingFileText(const QString& path);

// Throws DataError with missingFileText when the library or Access file is missing: the
// data layer would otherwise make a new empty database there, as it does for a new library.
void requireExistingFile(const QString& path);

// Closes the connection and opens the existing library file on it with the library
// password. Throws DataError with the engine's text.
void connectLibraryFile(data::Connection& connection, const QString& path,
                        const QString& password);

// "新建资源库": asks for the new file in the program folder (".qor" appended when missing),
// refuses an existing file, creates the library with the library password, connects the
// connection to it and builds the metadata tables. Every outcome is told to the user; true
// when created.
bool createLibrary(data::Connection& connection, ui::Prompter& prompter, const QString& programFolder,
                   const QString& password);

}  // namespace qor::core
