#include <gtest/gtest.h>

#include "platform/text/Scramble.h"

using namespace qor::text;

TEST(Scramble, EveryByteRoundTripsAndKeepsLength) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(char(i));
  const QByteArray scrambled = scrambleBytes(all);
  ASSERT_EQ(scrambled.size(), all.size());
  EXPECT_EQ(quint8(scrambled[0]), 123);
  EXPECT_EQ(quint8(scrambled[133]), 0);
  EXPECT_EQ(quint8(scrambled[255]), 122);
  EXPECT_EQ(unscrambleBytes(scrambled), all);
}

TEST(Scramble, TextRoundTripsThroughTheAnsiCodePage) {
  for (const QString clear : {QString(), QString("40925316"), QString("密码abc"), QString("~!@# ")}) {
    const QString scrambled = scramble(clear);
    EXPECT_EQ(unscramble(scrambled), clear);
  }
  EXPECT_EQ(scramble("0"), QString(QChar(u'0' + 123)));
  EXPECT_EQ(scramble("密").size(), 2);  // two GB2312 bytes
}
