#include "platform/ui/Skins.h"

#include <gtest/gtest.h>

// The style sheets are resources of a static library: this fails when they are not linked.
TEST(Skins, EveryNumberedSkinHasAStyleSheetAndOtherNumbersAreThePlainLook) {
  for (int number = 1; number <= qor::ui::kSkinCount; ++number)
    EXPECT_TRUE(qor::ui::skinStyleSheet(number).contains(QStringLiteral("QPushButton"))) << number;
  EXPECT_TRUE(qor::ui::skinStyleSheet(0).isEmpty());
  EXPECT_TRUE(qor::ui::skinStyleSheet(qor::ui::kSkinCount + 1).isEmpty());
}
