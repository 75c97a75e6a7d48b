#include <gtest/gtest.h>
#include <QRandomGenerator>

#include "platform/settings/IniFile.h"
#include "platform/text/Scramble.h"
#include "support/TempDir.h"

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
  for (const QString& clear :
       {QString(), QString("40925316"), QString("密码abc"), QString("~!@# ")}) {
    const QString scrambled = scramble(clear);
    EXPECT_EQ(unscramble(scrambled), clear);
  }
  EXPECT_EQ(scramble("0"), QString(QChar(u'0' + 123)));
  EXPECT_EQ(scramble("密").size(), 2);  // two GB2312 bytes
}

TEST(Scramble, RandomPasswordsSurviveTheSettingsFile) {
  // The bytes of Chinese characters scramble into line breaks, blanks and quotes, and "%"
  // into a no-break space, so such passwords have blanks at their ends or break lines.
  const QString alphabet = QStringLiteral("%\"'; =\\[]密码管理员办公设备张三李四") +
                           QStringLiteral("abcXYZ0123456789~!@#$^&*()_+-{}|:<>?,./");
  QRandomGenerator random(40925316);
  QStringList passwords = {"%", "%abc%", "密码", "\"quoted\""};
  for (int i = 0; i < 200; ++i) {
    QString password;
    for (int length = random.bounded(1, 10); length > 0; --length)
      password += alphabet[random.bounded(int(alphabet.size()))];
    passwords << password;
  }
  qor::test::TempDir dir;
  const QString path = dir.file("qor2000.ini");
  {
    qor::settings::IniFile ini(path);
    for (qsizetype i = 0; i < passwords.size(); ++i)
      ASSERT_TRUE(ini.writeString("DATABASE", QString::number(i), scramble(passwords[i])));
  }
  const qor::settings::IniFile reread(path);
  for (qsizetype i = 0; i < passwords.size(); ++i)
    EXPECT_EQ(unscramble(reread.readString("DATABASE", QString::number(i))), passwords[i])
        << passwords[i].toStdString();
}
