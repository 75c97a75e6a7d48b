#include <gtest/gtest.h>

#include "DispatchFixture.h"
#include "core/library/AppContext.h"
#include "platform/data/DataError.h"
#include "platform/settings/LoginSettings.h"

using qor::shell::GridPlacement;
using qor::shell::NavigationEntry;
using qor::shell::ShellCommand;
using qor::test::DispatchTest;
using qor::ui::Icon;
using Source = NavigationEntry::Source;

namespace {

// The caption of every prompt these tests expect, except the failure message, which carries its
// own caption.
const QString kPrompt = "系统提示";
// The refusal shown for any title the user may not open.
const QString kRights = "您没有权利使用本模块或打开发生错误,请与管理员联系！";

class DispatchEntries : public DispatchTest {
 protected:
  // Two grid applications share the main table 设备管理, while 人员档案 has flag "0" and the main table
  // 人员. Every test starts from these three rows.
  DispatchEntries() {
    addApplication("设备管理", "1", "设备管理");
    addApplication("设备台账", "1", "设备管理");
    addApplication("人员档案", "0", "人员");
  }
};

TEST_F(DispatchEntries, GridViewChildOpensTheGridAndTheFormNodeTheForm) {
  plugTargets();
  // The same title opened with two sets of entry arguments reaches the form first and then the
  // grid view, as the expected list shows.
  openEntry(Source::TreeDoubleClick, "人员档案", 1, 0);
  openEntry(Source::TreeDoubleClick, "人员档案", 3, 1);
  EXPECT_EQ(targetsOpened(), QStringList({"form:人员档案", "grid:人员档案"}));
  EXPECT_EQ(opened[0].request.mainTable, "人员");
  EXPECT_EQ(mainWindow.waitTexts,
            QStringList({"正在装入窗体资源，请稍等...", "正在装入窗体资源，请稍等..."}));
  // Every wait panel that was shown was hidden again.
  EXPECT_EQ(mainWindow.waitHidden, mainWindow.waitShown);
  EXPECT_EQ(mainWindow.messages, QStringList({"就绪", ""}));
  // Only one 进入 row is expected for the two opens of 人员档案.
  EXPECT_EQ(f.count("select count(*) from usys_log where 类型='进入' and 应用名称='人员档案'"), 1);
}

// A data form's grid view adds, changes and shows its records in the form; a grid
// application's grid edits them itself.
TEST_F(DispatchEntries, OnlyADataFormsGridViewEditsThroughTheForm) {
  plugTargets();
  openEntry(Source::TreeDoubleClick, "人员档案", 3, 1);
  // formOrGrid is set on the current application when the grid view belongs to a data form and
  // cleared for a grid application.
  EXPECT_TRUE(f.context.app.formOrGrid);
  openEntry(Source::TreeDoubleClick, "设备管理", 3, 0);
  EXPECT_FALSE(f.context.app.formOrGrid);
  EXPECT_EQ(targetsOpened(), QStringList({"grid:人员档案", "grid:设备管理"}));
}

TEST_F(DispatchEntries, TreeReusesTheRecentGridWindowBarAndMenuOpenNewOnes) {
  plugTargets();
  openEntry(Source::TreeDoubleClick, "设备管理", 3, 0);
  // Six calls but five windows: the second double-click of the shown 设备管理 opens nothing.
  openEntry(Source::TreeDoubleClick, "设备管理", 3, 0);  // shown already: nothing happens
  openEntry(Source::TreeDoubleClick, "设备台账", 3, 0);
  openEntry(Source::BarButton, "设备管理", 3);
  openEntry(Source::MenuItem, "设备台账", 3);
  openEntry(Source::BarButton, "人员档案", 1);  // bar buttons open data forms as grids
  ASSERT_EQ(targetsOpened(), QStringList({"grid:设备管理", "grid:设备台账", "grid:设备管理",
                                          "grid:设备台账", "grid:人员档案"}));
  // Tree double-clicks reuse the most recent grid window, while bar buttons and menu items always
  // open a new one.
  const GridPlacement placements[] = {GridPlacement::ReuseRecent, GridPlacement::ReuseRecent,
                                      GridPlacement::OpenNew, GridPlacement::OpenNew,
                                      GridPlacement::OpenNew};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(opened[i].placement, placements[i]) << i;
  EXPECT_EQ(mainWindow.waitTexts.first(), "正在加入表格信息，请稍等...");
  EXPECT_EQ(mainWindow.waitTexts.last(), "正在加入人员档案，请稍等...");
  EXPECT_EQ(mainWindow.applications.last(), "人员档案");
}

TEST_F(DispatchEntries, MenuCaptionOpensTheTitleWithoutItsAccelerator) {
  plugTargets();
  // The "(&T)" accelerator suffix is dropped before the lookup, so the caption reaches the
  // application 设备管理.
  openEntry(Source::MenuItem, "设备管理(&T)", 3);
  openEntry(Source::MenuItem, "人员档案(&U)", 1);
  openEntry(Source::MenuItem, "人员档案(&V)", 3);
  EXPECT_EQ(targetsOpened(), QStringList({"grid:设备管理", "form:人员档案", "grid:人员档案"}));
  EXPECT_EQ(f.context.app.title, "人员档案");
}

TEST_F(DispatchEntries, DataFormChildrenOpenTheirEditorsForTheForm) {
  plugTargets();
  // The suffixes 统计, 列表 and 代码表 open that editor for the form 人员档案, not an application of the full
  // title.
  openEntry(Source::TreeDoubleClick, "人员档案统计", 5, 1);
  openEntry(Source::MenuItem, "人员档案列表", 6);
  opener->openByTitle("人员档案代码表", "3");
  opener->openByTitle("人员档案", "5");
  EXPECT_EQ(targetsOpened(), QStringList({"statistics:人员档案", "list:人员档案", "codes:人员档案",
                                          "form:人员档案"}));
}

TEST_F(DispatchEntries, OpenDataFormIsShownWhenItsWindowIsOpen) {
  plugTargets();
  // Listing 人员档案 among the open child windows makes the dispatcher show that window instead of
  // opening another.
  mainWindow.childWindows.append("人员档案");
  opener->openByTitle("人员档案", "0");
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DispatchEntries, TitleOutsideTheUsersListIsRefused) {
  plugTargets();
  // With the base titles removed, 人员档案统计 is refused too, as is the bar button. Each refusal needs
  // its own queued message.
  f.context.applicationTitles.removeAll("设备管理");
  f.context.applicationTitles.removeAll("人员档案");
  f.prompter.expectMessage(kPrompt, kRights, Icon::Error);
  opener->openByTitle("设备管理", "1");
  f.prompter.expectMessage(kPrompt, kRights, Icon::Error);
  opener->openByTitle("人员档案统计", "2");
  f.prompter.expectMessage(kPrompt, kRights, Icon::Error);
  openEntry(Source::BarButton, "设备管理", 3);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(f.prompter.done());
}

// Without plugTargets nothing is built, so each open says what is missing, naming the window kind
// and the title; the wait panel is still hidden every time.
TEST_F(DispatchEntries, UnbuiltTargetsSaySo) {
  f.prompter.expectMessage(kPrompt, "该功能模块尚未提供：数据窗体（人员档案）", Icon::Information);
  openEntry(Source::TreeDoubleClick, "人员档案", 1, 0);
  f.prompter.expectMessage(kPrompt, "该功能模块尚未提供：表格窗口（设备管理）", Icon::Information);
  openEntry(Source::BarButton, "设备管理", 3);
  f.prompter.expectMessage(kPrompt, "该功能模块尚未提供：统计向导（人员档案）", Icon::Information);
  opener->openByTitle("人员档案统计", "2");
  f.prompter.expectMessage(kPrompt, "该功能模块尚未提供：信息发布", Icon::Information);
  opener->openByTitle("信息发布", "");
  EXPECT_TRUE(f.prompter.done());
  EXPECT_EQ(mainWindow.waitHidden, mainWindow.waitShown);
}

// These titles run shell commands in the main window, in call order, and open no window.
TEST_F(DispatchEntries, BuiltInCommandsRunInTheMainWindow) {
  const struct {
    QString title;
    ShellCommand command;
  } cases[] = {{"MenuItem", ShellCommand::ToggleApplicationMenu},
               {"Treeview", ShellCommand::ToggleNavigationPanel},
               {"退出应用", ShellCommand::Exit},
               {"更改口令", ShellCommand::ChangePassword},
               {"重新登录", ShellCommand::ReLogin},
               {"锁定应用", ShellCommand::Lock}};
  for (const auto& c : cases) opener->openByTitle(c.title, "");
  ASSERT_EQ(mainWindow.commands.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(mainWindow.commands[i], cases[i].command);
  // 系统帮助 opens no window.
  opener->openByTitle("系统帮助", "");
  EXPECT_TRUE(opened.isEmpty());
  plugTargets();
  opener->targets().setModule("信息发布", [this] {
    opened.append(qor::test::OpenedWindow{"module", "信息发布"});
  });
  opener->openByTitle("信息发布", "");
  EXPECT_EQ(targetsOpened(), QStringList({"module:信息发布"}));
  // Opening 信息发布 also asks the main window to poll notices, as its last command.
  EXPECT_EQ(mainWindow.commands.last(), ShellCommand::PollNotices);
}

// The digit in the title does not give the skin id directly: 换肤5 stores 1, as the cases list. Each
// choice is written to the login settings and shown at once.
TEST_F(DispatchEntries, SkinTitleStoresAndShowsTheSkin) {
  const struct {
    QString title;
    int skin;
  } cases[] = {{"换肤1", 0}, {"换肤3", 2}, {"换肤4", 3}, {"换肤5", 1}};
  for (const auto& c : cases) {
    opener->openByTitle(c.title, "");
    EXPECT_EQ(qor::settings::readLoginSettings(f.ini).skinId, c.skin) << c.title.toStdString();
    EXPECT_EQ(mainWindow.skins.last(), c.skin);
  }
}

TEST_F(DispatchEntries, UserManagementAndLogAreForTheSystemUserOnly) {
  plugTargets();
  // A level 1 user is refused both titles; admin at level 0 opens 用户管理.
  logIn("张三", 1);
  f.prompter.expectMessage(kPrompt, kRights, Icon::Error);
  opener->openByTitle("用户管理", "");
  f.prompter.expectMessage(kPrompt, kRights, Icon::Error);
  opener->openByTitle("操作日志", "");
  logIn("admin", 0);
  opener->openByTitle("用户管理", "");
  EXPECT_EQ(targetsOpened(), QStringList({"module:用户管理"}));
}

TEST_F(DispatchEntries, BuiltInModulesOpenByTitle) {
  plugTargets();
  // addApplication returns the new row's number, which a single tree click makes the current
  // application.
  const int phone = addApplication("手机归属地", "3");
  addApplication("考试成绩", "3");
  openEntry(Source::TreeClick, "手机归属地", 2, 0);
  EXPECT_EQ(f.context.app.number, phone);
  openEntry(Source::TreeClick, "考试成绩", 2, 0);          // no module behind it
  openEntry(Source::TreeDoubleClick, "手机归属地", 2, 0);  // the click opened it
  opener->openByTitle("一周工作安排", "");                 // the system user may open it unlisted
  EXPECT_EQ(targetsOpened(), QStringList({"module:手机归属地", "module:一周工作安排"}));

  // At level 3 the unlisted 一周工作安排 is refused, so opened keeps its two entries.
  logIn("张三", 3);
  f.prompter.expectMessage(kPrompt, kRights, Icon::Error);
  opener->openByTitle("一周工作安排", "");
  EXPECT_EQ(opened.size(), 2);
}

TEST_F(DispatchEntries, WithoutConnectionAsksToLogInAndOpensTheStartLibrary) {
  // With the connection closed, any open asks the user to log in and opens the start library once.
  f.connection.close();
  f.prompter.expectMessage(kPrompt, "请先登录业务系统，再使用本功能模块！", Icon::Information);
  opener->openByTitle("设备管理", "1");
  EXPECT_EQ(mainWindow.startupOpens, 1);
}

TEST_F(DispatchEntries, FailureWhileOpeningIsShownAndHidesTheWaitPanel) {
  plugTargets();
  // The grid opener throws a DataError; the dispatcher shows it under the application caption with
  // the error text as detail.
  opener->targets().setGridWindows({[](const qor::shell::WindowRequest&, GridPlacement) {
                                      throw qor::data::DataError(
                                          "no such column: 型号",
                                          qor::data::DataErrorKind::MissingObject);
                                    },
                                    [] { return QString(); }});
  f.prompter.expectMessage("办公设备管理系统", "操作未能完成：数据库报告了错误。", Icon::Error)
      .withDetail("no such column: 型号");
  openEntry(Source::TreeDoubleClick, "设备管理", 3, 0);
  // The wait panel shown before the throw is hidden once despite the failure.
  EXPECT_EQ(mainWindow.waitShown, 1);
  EXPECT_EQ(mainWindow.waitHidden, 1);
}

TEST_F(DispatchEntries, MissingRowSaysTheProgramDoesNotExist) {
  plugTargets();
  // The title is in the user's list but has no row in the library.
  f.context.applicationTitles.append("旧应用");
  f.prompter.expectMessage(kPrompt, "程序不存在，或打开错误！", Icon::Error);
  opener->openByTitle("旧应用", "1");
  // A row added with only its flag still counts as a missing program.
  addApplication("空窗体", "0");
  f.prompter.expectMessage(kPrompt, "程序不存在，或打开错误！", Icon::Error);
  opener->openByTitle("空窗体", "0");
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
