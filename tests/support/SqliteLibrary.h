#pragma once

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "support/TempDir.h"

namespace qor::test {

// An empty SQLite library file without a password in a temporary folder, open on `db`.
// The folder also takes any other files the test writes.
struct SqliteLibrary {
  SqliteLibrary() { db.create(connectionString); }

  TempDir dir;
  QString connectionString = data::ConnectionString::libraryFile(dir.file("lib.qor"), QString());
  data::Connection db;
};

}  // namespace qor::test
