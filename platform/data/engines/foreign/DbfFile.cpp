#include "platform/data/engines/foreign/DbfFile.h"

#include <QFile>
#include <QFileInfo>

#include "platform/data/DataError.h"

namespace qor::data {

namespace {

// A file shorter than its header says (cut off in a copy) would read as records of blanks.
bool isWhole(const DBFInfo& dbf, const QString& path) {
  return QFileInfo(path).size() >=
         qint64(dbf.nHeaderLength) + qint64(dbf.nRecords) * qint64(dbf.nRecordLength);
}

}  // namespace

DbfHandle openDbf(const QString& path, const char* access) {
  DbfHandle handle(DBFOpen(QFile::encodeName(path).constData(), access));
  if (!handle || !isWhole(*handle, path))
    throw DataError(QStringLiteral("无法读取 dBase 表，它已损坏或不是 dBase 文件: ") + path,
                    DataErrorKind::CannotOpen);
  return handle;
}

}  // namespace qor::data
