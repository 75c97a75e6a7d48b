#include "platform/data/engines/sqlite/SqliteFileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace qor::data {

namespace {

// The write bit of the class (owner, group, others) the current user falls in, and the
// system's own answer for everyone but the administrator.
bool writable(const QFileInfo& info) {
  const QFileDevice::Permissions bits = info.permissions();
  bool byMode;
  if (info.ownerId() == ::geteuid())
    byMode = bits.testFlag(QFileDevice::WriteOwner);
  else if (info.groupId() == ::getegid())
    byMode = bits.testFlag(QFileDevice::WriteGroup);
  else
    byMode = bits.testFlag(QFileDevice::WriteOther);
  return byMode && info.isWritable();
}

}  // namespace

SqliteFileAccess sqliteFileAccess(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) return SqliteFileAccess::ReadWrite;
  if (!writable(QFileInfo(file.absolutePath()))) return SqliteFileAccess::Immutable;
  return writable(file) ? SqliteFileAccess::ReadWrite : SqliteFileAccess::ReadOnly;
}

}  // namespace qor::data
