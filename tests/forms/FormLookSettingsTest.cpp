/*
 * Checks that readFormLookSettings takes the font name and size from [qor2000] and the label
 * colon, alignment and left margin from [Label], falling back to defaults for empty text, and that
 * FontMeasure over formFont gives the expected pixel height.
 */
#include <gtest/gtest.h>

#include "forms/FormLookSettings.h"
#include "forms/TextMeasure.h"
#include "platform/settings/IniFile.h"

using namespace qor;

namespace {

TEST(FormLookSettings, TheSettingsFileGivesTheFontAndTheLabelRules) {
  const forms::FormLookSettings defaults =
      forms::readFormLookSettings(settings::IniFile::fromText(""));
  EXPECT_EQ(defaults.fontName, "宋体");
  EXPECT_EQ(defaults.fontSize, 12);
  EXPECT_FALSE(defaults.colon);
  EXPECT_TRUE(defaults.labelAlign);
  EXPECT_EQ(defaults.labelLeft, 5);
  EXPECT_EQ(forms::FontMeasure(forms::formFont(defaults)).fontHeight(), 16)
      << "12 points on a 96-dpi screen";

  const forms::FormLookSettings look = forms::readFormLookSettings(
      settings::IniFile::fromText("[qor2000]\r\nFontName=黑体\r\nFontSize=9\r\n[Label]\r\nColon="
                                  "1\r\nLabelAlign=0\r\nLeft=4\r\n"));
  EXPECT_EQ(look.fontName, "黑体");
  EXPECT_TRUE(look.colon);
  EXPECT_FALSE(look.labelAlign);
  EXPECT_EQ(look.labelLeft, 4);
  const forms::FontMeasure measure(forms::formFont(look));
  // 9 points at 96 dpi is 9 × 96 / 72 = 12 pixels.
  EXPECT_EQ(measure.fontHeight(), 12);
  EXPECT_GT(measure.textWidth("11"), measure.textWidth("1"));
}

}  // namespace
