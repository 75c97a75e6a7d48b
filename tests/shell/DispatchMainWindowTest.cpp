/*
 * Tests TfrmMain with its own opener and one data-form application, 人员档案 (Flag "0"), on table 人员.
 * Each test opens a title through openByTitle, then checks the navigation panel, the active MDI
 * window, the program's style sheet or the modal dialog that results. Modal dialogs are caught
 * with whenModal and rejected. The destructor clears the application-wide style sheet, which the
 * skin test changes.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "DispatchFixture.h"
#include "definition/windows/TfrmCode.h"
#include "definition/windows/TfrmCode1.h"
#include "definition/windows/TfrmDict.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/ui/Skins.h"
#include "shell/windows/MainStatusBar.h"
#include "shell/windows/TfrmMain.h"
#include "users/windows/TfrmUserManger.h"

using qor::shell::MainStatusBar;
using qor::shell::TfrmMain;
using qor::test::DispatchTest;

namespace {

// The real main window under its own opener.
class DispatchMainWindow : public DispatchTest {
 protected:
  DispatchMainWindow() {
    addApplication("人员档案", "0", "人员");
    f.context.state.libraryOpen = true;
  }
  // The style sheet is set on qApp, so it would outlive this window and leak into later tests
  // unless cleared.
  ~DispatchMainWindow() override { qApp->setStyleSheet(QString()); }
  TfrmMain window{f.context};
};

TEST_F(DispatchMainWindow, PanelCommandShowsAndHidesTheNavigationPanel) {
  ASSERT_TRUE(window.navigationPanel()->isHidden());
  // The same title toggles the panel: the first call shows it and the second hides it.
  window.opener()->openByTitle("Treeview", "");
  EXPECT_FALSE(window.navigationPanel()->isHidden());
  window.opener()->openByTitle("Treeview", "");
  EXPECT_TRUE(window.navigationPanel()->isHidden());
}

TEST_F(DispatchMainWindow, OpenDataFormWindowIsBroughtToTheFront) {
  // A child window titled like the application already exists, so it is activated instead of a new
  // form being built; the wait text still reaches the message panel.
  auto* form = window.mdiArea()->addSubWindow(new QLabel);
  form->setWindowTitle("人员档案");
  window.mdiArea()->addSubWindow(new QLabel)->setWindowTitle("设备管理");
  window.opener()->openByTitle("人员档案", "0");  // an unbuilt form would say so
  EXPECT_EQ(window.mdiArea()->activeSubWindow(), form);
  EXPECT_EQ(window.statusPanels()->panelText(MainStatusBar::Message),
            QString("正在加入人员档案，请稍等..."));
}

TEST_F(DispatchMainWindow, ADataFormApplicationOpensItsFormOnTheTable) {
  logIn("admin", 0);
  QString opened;
  qor::test::whenModal<qor::forms::TfrmMdiChildNew>([&](qor::forms::TfrmMdiChildNew* form) {
    opened = form->windowTitle();
    form->reject();
  });
  window.opener()->openByTitle("人员档案", "0");
  EXPECT_EQ(opened, "人员档案");
}

TEST_F(DispatchMainWindow, SkinTitleRestylesTheProgram) {
  window.opener()->openByTitle("换肤2", "");
  // The title 换肤2 must produce the style sheet that skinStyleSheet returns for 1.
  EXPECT_EQ(qApp->styleSheet(), qor::ui::skinStyleSheet(1));
}

TEST_F(DispatchMainWindow, UserManagementOpensForTheSystemUser) {
  logIn("admin", 0);
  bool opened = false;
  qor::test::whenModal<qor::users::TfrmUserManger>([&](qor::users::TfrmUserManger* dialog) {
    opened = true;
    dialog->reject();
  });
  window.opener()->openByTitle("用户管理", "");
  EXPECT_TRUE(opened);
}

TEST_F(DispatchMainWindow, TheDictionaryValueListAndCodeTableWindowsOpenForTheirTitles) {
  logIn("admin", 0);
  QStringList opened;
  qor::test::whenModal<qor::definition::TfrmDict>([&](qor::definition::TfrmDict* dialog) {
    opened << dialog->windowTitle();
    dialog->reject();
  });
  window.opener()->openByTitle("数据字典", "");
  qor::test::whenModal<qor::definition::TfrmCode1>([&](qor::definition::TfrmCode1* dialog) {
    opened << dialog->windowTitle();
    dialog->reject();
  });
  // Flag "4" with this title and flag "3" with 人员档案代码表 are expected to open editors whose titles
  // come from the application name 人员档案.
  window.opener()->openByTitle("人员档案列表", "4");
  qor::test::whenModal<qor::definition::TfrmCode>([&](qor::definition::TfrmCode* dialog) {
    opened << dialog->windowTitle();
    dialog->reject();
  });
  window.opener()->openByTitle("人员档案代码表", "3");
  EXPECT_EQ(opened, QStringList({"数据字典维护", "人员档案-数据列表维护", "人员档案-代码表维护"}));
}

}  // namespace
