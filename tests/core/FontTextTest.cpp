/*
 * Checks the stored text form of a font and its colour, written as "|"-separated fields, and
 * reading that text back into a QFont and QColor.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>

#include "core/util/FontText.h"

using namespace qor::util;

TEST(FontText, WritesTheStoredForm) {
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(9);
  font.setBold(true);
  // Height -12 is 9 points at 96 dpi (-9·96/72). The last field holds bold, italic, underline and
  // strike-out as y/n.
  EXPECT_EQ(FontToText(font, Qt::black), QStringLiteral("0|-12|宋体|0|96|9|ynnn"));

  font.setBold(false);
  font.setStrikeOut(true);
  font.setFixedPitch(true);
  // The colour is stored as blue·65536 + green·256 + red: 0x56·65536 + 0x34·256 + 0x12 = 5649426.
  EXPECT_EQ(FontToText(font, QColor(0x12, 0x34, 0x56)),
            QStringLiteral("5649426|-12|宋体|2|96|9|nnny"));
}

TEST(FontText, RoundTrips) {
  QFont written(QStringLiteral("Noto Sans CJK SC"));
  written.setPointSize(14);
  written.setItalic(true);
  written.setUnderline(true);
  const QColor red(255, 0, 0);

  QFont read;
  QColor colour;
  ASSERT_TRUE(TextToFont(FontToText(written, red), read, colour));
  EXPECT_EQ(read.family(), written.family());
  EXPECT_EQ(read.pointSize(), 14);
  EXPECT_FALSE(read.bold());
  EXPECT_TRUE(read.italic());
  EXPECT_TRUE(read.underline());
  EXPECT_FALSE(read.strikeOut());
  EXPECT_EQ(colour, red);
  EXPECT_EQ(FontToText(read, colour), FontToText(written, red));
}

TEST(FontText, ReadsRunsOfSeparatorsAndClearsStyles) {
  QFont font;
  font.setBold(true);
  font.setStrikeOut(true);
  QColor colour;
  // Runs of "|" count as one separator, and 255 reads back as red. The styles come only from
  // "nyny", so the bold and strike-out set beforehand are replaced.
  ASSERT_TRUE(TextToFont("||255||-16|宋体|0|96|12|nyny", font, colour));
  EXPECT_EQ(colour, QColor(255, 0, 0));
  EXPECT_EQ(font.family(), QStringLiteral("宋体"));
  EXPECT_EQ(font.pointSize(), 12);  // the size wins over the height
  EXPECT_FALSE(font.bold());
  EXPECT_TRUE(font.italic());
  EXPECT_FALSE(font.underline());
  EXPECT_TRUE(font.strikeOut());
}

TEST(FontText, LeavesTheFontAloneForTextThatIsNoFont) {
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(9);
  const QFont before = font;
  QColor colour(Qt::blue);
  // Empty text, too few fields or a non-numeric colour fail, and then neither the font nor the
  // colour is touched.
  for (const char* text : {"", "0|-12|宋体", "x|-12|宋体|0|96|9|ynnn"}) {
    EXPECT_FALSE(TextToFont(text, font, colour)) << text;
    EXPECT_EQ(font, before);
    EXPECT_EQ(colour, QColor(Qt::blue));
  }
}
