#include "labeltool/LabelToolSettings.h"

#include <gtest/gtest.h>

#include "platform/settings/IniFile.h"
#include "platform/text/Scramble.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using qor::labeltool::LabelToolSettings;

// qorlabel reads the library password and the look from qordesk's qor2000.ini: the
// password scrambled as qordesk stores it, never in clear text beside the program.
TEST(LabelToolSettings, ComeFromQordesksSettingsFileWithItsDefaults) {
  qor::test::TempDir dir;
  // A clear-text file of an earlier qorlabel is not read.
  ASSERT_TRUE(qor::test::writeFile(dir.file("qorlabel.ini"),
                                   "[Library]\r\nPassword=clear\r\n[Window]\r\nSkin=1\r\n"));
  const LabelToolSettings defaults = LabelToolSettings::read(dir.path());
  EXPECT_EQ(defaults.libraryPassword, QString("40925316"));
  EXPECT_EQ(defaults.skin, 3);

  qor::settings::IniFile qor2000(dir.file("qor2000.ini"));
  const QString password = "库密码 %x";
  ASSERT_TRUE(qor2000.writeString("DATABASE", "LibraryPassword", qor::text::scramble(password)));
  ASSERT_TRUE(qor2000.writeInteger("Login", "SkinID", 0));
  ASSERT_FALSE(qor::test::readFile(dir.file("qor2000.ini")).contains(password.toUtf8()));
  const LabelToolSettings chosen = LabelToolSettings::read(dir.path());
  EXPECT_EQ(chosen.libraryPassword, password);
  EXPECT_EQ(chosen.skin, 0);
}
