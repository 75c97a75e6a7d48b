#pragma once

#include <QString>
#include <QStringList>

namespace qor::core {

// What the command line asks the program to open at start.
struct StartupSelection {
  enum class Kind { Nothing, Server, LibraryFile };
  Kind kind = Kind::Nothing;
  QString libraryPath;  // for LibraryFile
};

// "sqlserver" as first argument (any case) selects the remembered server library; a first
// argument ending in ".qor" (any case) that library; otherwise the one ".qor" file of the
// working folder when there is exactly one.
StartupSelection selectStartupLibrary(const QStringList& arguments,
                                      const QStringList& libraryFilesInWorkingFolder);

// The "*.qor" files of a folder (any case), as full paths.
QStringList libraryFilesIn(const QString& folder);

}  // namespace qor::core
