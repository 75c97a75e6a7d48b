#include <gtest/gtest.h>

#include "shell/navigation/MenuAccelerators.h"

using qor::shell::withAccelerators;

namespace {

QStringList items(int count) {
  QStringList captions;
  for (int i = 0; i < count; ++i) captions.append(QString::number(i));
  return captions;
}

QStringList suffixes(const QStringList& captions) {
  QStringList keys;
  for (const QString& caption : captions) {
    const qsizetype at = caption.indexOf("(&");
    keys.append(at < 0 ? QString() : caption.mid(at));
  }
  return keys;
}

TEST(MenuAccelerators, GivenFromTheThirdItemStartingAtCode89MinusTheCount) {
  EXPECT_EQ(withAccelerators({"文件(&F)", "甲", "乙", "丙", "丁"}),
            (QStringList{"文件(&F)", "甲", "乙(&T)", "丙(&U)", "丁(&V)"}));
  EXPECT_EQ(withAccelerators({"文件(&F)", "甲"}), (QStringList{"文件(&F)", "甲"}));
  EXPECT_EQ(suffixes(withAccelerators(items(3))), (QStringList{"", "", "(&V)"}));
}

TEST(MenuAccelerators, SkipsEAndHAndCountsOnPastTwentySix) {
  // 20 items start at "E", which becomes "G"; "H" becomes "I".
  const QStringList twenty = suffixes(withAccelerators(items(20)));
  EXPECT_EQ(twenty[2], "(&G)");
  EXPECT_EQ(twenty[3], "(&I)");
  EXPECT_EQ(twenty[4], "(&J)");
  const QStringList thirty = suffixes(withAccelerators(items(30)));
  EXPECT_EQ(thirty[2], "(&A)");
  EXPECT_EQ(thirty[6], "(&G)");
  EXPECT_EQ(thirty[7], "(&I)");
  EXPECT_EQ(thirty[26], "(&1)");
  EXPECT_EQ(thirty[29], "(&4)");
}

}  // namespace
