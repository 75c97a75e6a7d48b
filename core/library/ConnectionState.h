#pragma once

#include <QString>

#include "core/library/LibraryKind.h"

namespace qor::core {

// What is connected, as the windows need to know it to build their statements.
struct ConnectionState {
  bool libraryOpen = false;  // a library or bare library is open (and a user logged in)
  bool bareLibrary = false;  // the database has no usys_system table
  bool serverMode = false;   // a server library (SQL Server or PostgreSQL)
  bool jetLibrary = true;    // cleared when the start-up server connection is used
  QString quoteOpen;         // identifier quote pair for table names ("[" "]" for a workbook)
  QString quoteClose;
  QString paradoxFolder;  // folder of an open Paradox source (its tables are its .db files)

  LibraryKind libraryKind() const {
    return bareLibrary ? LibraryKind::Bare : LibraryKind::Resource;
  }
};

}  // namespace qor::core
