#pragma once

#include <gtest/gtest.h>
#include <QByteArray>

#include "core/schema/SystemTableCreator.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "support/FileContents.h"

namespace qor::test {

// A new library file at `path` with the metadata tables, whose table `damaged` has its
// first page overwritten with garbage, as a disk fault leaves it; the rest is sound.
inline void writeLibraryWithDamagedTable(const QString& path, const QString& damaged) {
  int page = 0;
  int pageSize = 0;
  {
    data::Connection library;
    library.create(data::ConnectionString::libraryFile(path, {}));
    core::createSystemTables(library);
    page =
        library.scalar("select rootpage from sqlite_master where name = :name", {{"name", damaged}})
            .toInt();
    pageSize = library.scalar("PRAGMA page_size").toInt();
  }
  QByteArray bytes = readFile(path);
  ASSERT_GT(page, 1);
  ASSERT_GE(bytes.size(), page * pageSize);
  bytes.replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, '\xa5'));
  ASSERT_TRUE(writeFile(path, bytes));
}

}  // namespace qor::test
