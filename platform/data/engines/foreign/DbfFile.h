#pragma once

#include <shapefil.h>
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace qor::data {

struct DbfClose {
  void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfClose>;

// Opens a table file through shapelib ("rb" to read, "rb+" to write). Throws DataError
// (CannotOpen) for a file that is not a whole dBase table.
DbfHandle openDbf(const QString& path, const char* access = "rb");

// One column of a table file: where it is in the record and how it is read.
struct DbfColumn {
  int field;
  char nativeType;
};

// A table file as its source lists it: the columns read, in the order of the table's.
struct DbfTable {
  QString path;
  QString memoPath;  // empty without a memo file
  QByteArray codePage;
  std::vector<DbfColumn> columns;
};

}  // namespace qor::data
