#include <gtest/gtest.h>

#include "core/util/ComputerName.h"

using namespace qor::util;

TEST(ComputerName, FitsAWindowsName) {
  const QString name = GetComputerName();
  EXPECT_LE(name.size(), 15);
  EXPECT_FALSE(name.contains(u'.'));
}
