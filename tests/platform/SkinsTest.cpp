#include "platform/ui/Skins.h"

#include <gtest/gtest.h>

#include <QSet>

// The style sheets are resources of a static library: this fails when they are not linked.
TEST(Skins, EveryNumberedSkinHasItsOwnStyleSheetAndOtherNumbersAreThePlainLook) {
  QSet<QString> sheets;
  for (int skin = 0; skin < qor::ui::kSkinCount; ++skin) {
    const QString sheet = qor::ui::skinStyleSheet(skin);
    EXPECT_TRUE(sheet.contains(QStringLiteral("QPushButton"))) << skin;
    sheets.insert(sheet);
  }
  EXPECT_EQ(sheets.size(), qor::ui::kSkinCount);
  EXPECT_TRUE(qor::ui::skinStyleSheet(-1).isEmpty());
  EXPECT_TRUE(qor::ui::skinStyleSheet(qor::ui::kSkinCount).isEmpty());
}
