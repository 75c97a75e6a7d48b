#include "core/util/ComputerName.h"

#include <QSysInfo>

namespace qor::util {

namespace {
constexpr int kMaxComputerNameLength = 15;
}

QString GetComputerName() {
  return QSysInfo::machineHostName().section(u'.', 0, 0).left(kMaxComputerNameLength);
}

}  // namespace qor::util
