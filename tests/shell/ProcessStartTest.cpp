/*
 * Checks a named single-instance lock: a second holder of the same name is refused while the first
 * lives, and the name is free again once both are gone.
 */
#include <gtest/gtest.h>
#include <QUuid>

#include "shell/SingleInstance.h"

using qor::shell::SingleInstance;

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds) {
  // A fresh UUID in the name keeps separate runs from colliding.
  const QString name = QStringLiteral("qordesk-test-") + QUuid::createUuid().toString(QUuid::Id128);
  {
    SingleInstance first(name);
    ASSERT_TRUE(first.acquired());
    SingleInstance second(name);
    EXPECT_FALSE(second.acquired());
  }
  SingleInstance afterwards(name);
  EXPECT_TRUE(afterwards.acquired());
}
