#include "platform/data/engines/FileWriteAccess.h"

#include <unistd.h>
#include <QFileInfo>

namespace qor::data {

bool isWritableByMode(const QFileInfo& info) {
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

}  // namespace qor::data
