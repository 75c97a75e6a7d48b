#include <gtest/gtest.h>

#include "core/library/ProgramSettings.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LoginSettings.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using namespace qor;

namespace {

TEST(ProgramSettings, AbsentKeysGiveTheProgramsDefaults) {
  test::TempDir dir;
  const settings::IniFile ini(dir.file("qor2000.ini"));
  const core::ProgramSettings program = core::readProgramSettings(ini);
  EXPECT_EQ(program.appTitle, "办公设备管理系统");
  EXPECT_EQ(program.infoPlat, "资源中心");
  EXPECT_TRUE(program.startOpen && program.askOnExit && program.userList);
  EXPECT_FALSE(program.userCancel || program.singleInstance);
  EXPECT_EQ(program.loginCount, 3);
  const settings::LoginSettings login = settings::readLoginSettings(ini);
  EXPECT_EQ(login.userName, "系统管理员");
  EXPECT_EQ(login.skinId, 3);
}

TEST(ProgramSettings, KeysOfAnyCaseAreReadAndABlankTitleFallsBack) {
  test::TempDir dir;
  ASSERT_TRUE(test::writeFile(dir.file("qor2000.ini"),
                              "[QOR2000]\napptitle=\ninfoplat=设备中心\nstartopen=0\nexit=0\n"
                              "userlist=0\nlogincount=5\nusercancel=1\nmutex=1\n"
                              "[login]\nusername=张三\nskinid=1\n"));
  settings::IniFile ini(dir.file("qor2000.ini"));
  core::ProgramSettings program = core::readProgramSettings(ini);
  EXPECT_EQ(program.appTitle, "办公设备管理系统");
  EXPECT_EQ(program.infoPlat, "设备中心");
  EXPECT_FALSE(program.startOpen || program.askOnExit || program.userList);
  EXPECT_TRUE(program.userCancel && program.singleInstance);
  EXPECT_EQ(program.loginCount, 5);
  EXPECT_EQ(settings::readLoginSettings(ini).userName, "张三");
  EXPECT_EQ(settings::readLoginSettings(ini).skinId, 1);

  ASSERT_TRUE(core::writeProgramTitle(ini, "设备台账"));
  ASSERT_TRUE(settings::writeLoginUserName(ini, "李四"));
  const settings::IniFile reread(dir.file("qor2000.ini"));
  EXPECT_EQ(core::readProgramSettings(reread).appTitle, "设备台账");
  EXPECT_EQ(settings::readLoginSettings(reread).userName, "李四");
}

}  // namespace
