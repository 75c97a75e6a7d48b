#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "ShellFixture.h"
#include "platform/ui/OutlookBar.h"
#include "shell/dispatch/ApplicationOpener.h"
#include "shell/navigation/ApplicationTree.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/windows/NavigationSplitter.h"
#include "shell/windows/TfrmMain.h"
#include "support/DictionaryFixture.h"

using qor::shell::NavigationEntry;
using qor::shell::NavigationPanel;
using qor::shell::TfrmMain;
using qor::ui::OutlookBar;

namespace {

class NavigationViews : public ::testing::Test {
 protected:
  NavigationViews() {
    f.context.arguments = {f.libraryPath()};
    f.ini.writeBool("qor2000", "Exit", false);
  }
  int addRow(const QString& title, const QString& parent, const QString& code,
             QVariantMap columns = {}) {
    columns.insert("parent", parent);
    columns.insert("child", code);
    columns.insert("AppTitle", title);
    columns.insert("dispID", code.toInt());
    if (!columns.contains("Flag")) columns.insert("Flag", "1");
    if (!columns.contains("FirstTable")) columns.insert("FirstTable", "设备");
    dict.insertRow("usys_system", columns);
    return f.connection.scalar("select max(id) from usys_system").toInt();
  }
  void addDirectory(const QString& title, const QString& parent, const QString& code) {
    addRow(title, parent, code, {{"Flag", QVariant()}, {"FirstTable", QVariant()}});
  }
  void addExternal(const QString& title, const QString& code, const QString& target) {
    addRow(title, "0", code, {{"Flag", "2"}, {"FirstTable", QVariant()}, {"ExeFileName", target}});
  }
  // Clicks::Recorded checks the views by themselves: what they hand on is recorded instead
  // of opened.
  enum class Clicks { Recorded, Opened };
  void logIn(TfrmMain& window, const QString& user = "admin", Clicks clicks = Clicks::Recorded) {
    window.show();
    qor::test::loginWhenAsked(user, "");
    window.FormActivate();
    ASSERT_TRUE(f.context.state.libraryOpen);
    if (clicks == Clicks::Opened) return;
    QObject::disconnect(window.navigation(), &NavigationPanel::entryChosen, window.opener(),
                        nullptr);
    QObject::connect(window.navigation(), &NavigationPanel::entryChosen,
                     [this](const NavigationEntry& entry) { entries.append(entry); });
  }
  static QStringList captionsOf(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions) captions.append(action->text());
    return captions;
  }
  static QStringList groupsOf(const OutlookBar& bar) {
    QStringList groups;
    for (int g = 0; g < bar.groupCount(); ++g) groups.append(bar.groupCaption(g));
    return groups;
  }
  static QStringList buttonsOf(const OutlookBar& bar, int group) {
    QStringList buttons;
    for (int b = 0; b < bar.buttonCount(group); ++b)
      buttons.append(bar.buttonCaption(group, b) + ":" +
                     QString::number(bar.buttonImage(group, b)));
    return buttons;
  }
  static QTreeWidgetItem* itemOf(QTreeWidget& tree, const QString& caption, int image) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
      if ((*it)->text(0) == caption && qor::shell::ApplicationTree::imageOf(*it) == image)
        return *it;
    return nullptr;
  }

  qor::test::ShellFixture f;
  qor::test::DictionaryFixture dict{f.library};
  QList<NavigationEntry> entries;
};

TEST_F(NavigationViews, ReminderFieldsPutTheirButtonFirstInTheSystemGroup) {
  addRow("设备台账", "0", "1");
  dict.addField("设备台账", "购置日期", {{"Event", true}});
  f.ini.writeBool("qor2000", "Event", false);
  TfrmMain window(f.context);
  logIn(window);
  const OutlookBar& bar = *window.navigation()->bar();
  const int systemGroup = bar.groupCount() - 1;
  EXPECT_EQ(buttonsOf(bar, systemGroup).first(), "事件提醒:18");
  EXPECT_EQ(buttonsOf(bar, systemGroup).size(), 12);
}

TEST_F(NavigationViews, BarMenuAndTitlesFollowTheRegistryAndCloseWithTheLibrary) {
  for (const char* code : {"1", "2", "3", "4"}) addDirectory(QString("目录") + code, "0", code);
  addRow("设备台账", "2", "5", {{"Flag", "0"}});
  TfrmMain window(f.context);
  logIn(window);
  NavigationPanel& navigation = *window.navigation();
  const OutlookBar& bar = *navigation.bar();

  EXPECT_EQ(groupsOf(bar), (QStringList{"目录1", "目录2", "目录3", "目录4", "系统管理"}));
  EXPECT_TRUE(bar.isGroupOpen(0));
  EXPECT_FALSE(bar.isGroupOpen(4));
  EXPECT_EQ(bar.groupImage(4), 1);
  EXPECT_FALSE(bar.groupHeader(4)->icon().isNull());
  EXPECT_FALSE(bar.buttonWidget(4, 10)->icon().isNull());
  EXPECT_EQ(buttonsOf(bar, 1), QStringList{"设备台账:0"});
  EXPECT_EQ(buttonsOf(bar, 4),
            (QStringList{"用户管理:30", "更改口令:31", "在线用户:22", "操作日志:17", "信息发布:8",
                         "历史消息:9", "背景音乐:25", "设置音乐:14", "重新登录:19", "锁定应用:29",
                         "退出应用:27"}));
  EXPECT_EQ(f.context.applicationTitles, QStringList{"设备台账"});

  // The copied file menu and four directories: the third to fifth items get T, U and V.
  QMenuBar* menu = navigation.applicationMenu();
  EXPECT_EQ(captionsOf(menu->actions()),
            (QStringList{"文件(&F)", "目录1", "目录2(&T)", "目录3(&U)", "目录4(&V)"}));
  EXPECT_TRUE(window.menuBar()->isHidden());
  EXPECT_FALSE(window.findChild<QToolBar*>("ApplicationMenuBar")->isHidden());
  auto* form = menu->findChild<QMenu*>("Menu5");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(captionsOf(form->actions()), (QStringList{"设备台账", "设备台账"}));
  QAction* openCopy = menu->findChild<QAction*>("actOpen1");
  ASSERT_NE(openCopy, nullptr);
  EXPECT_EQ(openCopy->text(), window.action("actOpen")->text());

  f.prompter.expectMessage("系统提示", "是否关闭当前资源库?", qor::ui::Icon::Question,
                           qor::ui::Button::Yes);
  window.action("actClose")->trigger();
  EXPECT_EQ(navigation.tree()->topLevelItemCount(), 0);
  EXPECT_EQ(navigation.tableList()->topLevelItemCount(), 0);
  EXPECT_EQ(bar.groupCount(), 0);
  EXPECT_TRUE(menu->actions().isEmpty());
  EXPECT_TRUE(f.context.applicationTitles.isEmpty());
  EXPECT_FALSE(window.menuBar()->isHidden());
}

TEST_F(NavigationViews, FewTopLevelItemsLeaveTheCommandMenuBar) {
  addDirectory("唯一目录", "0", "1");
  TfrmMain window(f.context);
  logIn(window);
  EXPECT_EQ(captionsOf(window.navigation()->applicationMenu()->actions()),
            (QStringList{"文件(&F)", "唯一目录"}));
  EXPECT_FALSE(window.menuBar()->isHidden());
  EXPECT_TRUE(window.findChild<QToolBar*>("ApplicationMenuBar")->isHidden());
}

TEST_F(NavigationViews, TableListLeavesOutTheMetadataTables) {
  dict.createTable("设备", {{"编号", "varchar(10)"}});
  TfrmMain window(f.context);
  logIn(window);
  const QTreeWidget& tables = *window.navigation()->tableList();
  ASSERT_EQ(tables.topLevelItemCount(), 1);
  const QTreeWidgetItem* root = tables.topLevelItem(0);
  EXPECT_EQ(root->text(0), "系统数据表");
  ASSERT_EQ(root->childCount(), 1);
  EXPECT_EQ(root->child(0)->text(0), "设备");
  EXPECT_TRUE(root->isExpanded());
}

TEST_F(NavigationViews, TreeOpensApplicationsOnlyWhenFocusedAndNotDirectories) {
  addDirectory("目录", "0", "1");
  const int formId = addRow("窗体", "1", "2", {{"Flag", "0"}});
  TfrmMain window(f.context);
  logIn(window);
  NavigationPanel& navigation = *window.navigation();
  navigation.showPage(NavigationPanel::Page::Tree);
  QTreeWidget& tree = *navigation.tree();
  QApplication::setActiveWindow(&window);
  tree.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree.hasFocus(); }));

  tree.setCurrentItem(itemOf(tree, "目录", 0));
  QTest::keyClick(&tree, Qt::Key_Return);
  EXPECT_TRUE(entries.isEmpty());

  tree.setCurrentItem(itemOf(tree, "窗体", 3));
  QTest::keyClick(&tree, Qt::Key_Return);
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].source, NavigationEntry::Source::TreeDoubleClick);
  EXPECT_EQ(entries[0].caption, "窗体");
  EXPECT_EQ(entries[0].image, 3);
  EXPECT_EQ(entries[0].parentImage, 1);
  EXPECT_EQ(entries[0].id, formId);

  window.mdiArea()->setFocus();
  emit tree.itemDoubleClicked(tree.currentItem(), 0);
  EXPECT_EQ(entries.size(), 1);
}

// In the main window a double-click on a grid application opens it through the dispatch:
// from the tree in the grid window opened last.
TEST_F(NavigationViews, TreeDoubleClickOpensTheGridApplication) {
  addRow("设备管理", "0", "1");
  TfrmMain window(f.context);
  logIn(window, "admin", Clicks::Opened);
  QList<std::pair<qor::shell::WindowRequest, qor::shell::GridPlacement>> opened;
  window.opener()->targets().setGridWindows(
      {[&](const qor::shell::WindowRequest& request, qor::shell::GridPlacement placement) {
         opened.append({request, placement});
       },
       [] { return QString(); }});
  QTreeWidget& tree = *window.navigation()->tree();
  window.navigation()->showPage(NavigationPanel::Page::Tree);
  QApplication::setActiveWindow(&window);
  tree.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree.hasFocus(); }));
  tree.setCurrentItem(itemOf(tree, "设备管理", 3));
  emit tree.itemDoubleClicked(tree.currentItem(), 0);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].first.title, "设备管理");
  EXPECT_EQ(opened[0].first.mainTable, "设备");
  EXPECT_EQ(opened[0].second, qor::shell::GridPlacement::ReuseRecent);
}

TEST_F(NavigationViews, ClickOnAMediaFileOffersItAsBackgroundMusic) {
  QFile song(f.library.folder() + "/song.mp3");
  ASSERT_TRUE(song.open(QIODevice::WriteOnly));
  song.close();
  addExternal("音乐", "1", "song.mp3");
  addExternal("网站", "2", "www.example.com");
  TfrmMain window(f.context);
  logIn(window);
  auto& tree = *window.navigation()->tree();

  emit tree.itemClicked(itemOf(tree, "网站", 8), 0);
  EXPECT_EQ(tree.toolTip(), "www.example.com");
  EXPECT_FALSE(tree.backgroundMusicAction()->isVisible());

  QTreeWidgetItem* music = itemOf(tree, "音乐", 10);
  ASSERT_NE(music, nullptr);
  tree.setCurrentItem(music);
  emit tree.itemClicked(music, 0);
  EXPECT_EQ(tree.toolTip(), "song.mp3");
  EXPECT_TRUE(tree.backgroundMusicAction()->isVisible());
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[1].source, NavigationEntry::Source::TreeClick);
  EXPECT_EQ(entries[1].image, 10);

  tree.backgroundMusicAction()->trigger();
  EXPECT_EQ(f.ini.readString("qor2000", "music"), "song.mp3");
}

TEST_F(NavigationViews, BarButtonsAndMenuItemsHandOnWhatWasClicked) {
  addDirectory("目录", "0", "1");
  addRow("台账", "1", "2");
  addExternal("网站", "3", "www.example.com");
  TfrmMain window(f.context);
  logIn(window);
  NavigationPanel& navigation = *window.navigation();
  OutlookBar& bar = *navigation.bar();

  // A click arriving while the one before is still being handled is ignored.
  QObject::connect(&navigation, &NavigationPanel::entryChosen, [&](const NavigationEntry& entry) {
    if (entry.source == NavigationEntry::Source::BarButton && entry.caption == "台账")
      bar.buttonWidget(0, 1)->click();
  });
  bar.buttonWidget(0, 0)->click();  // "台账" in 目录
  bar.buttonWidget(0, 1)->click();  // "网站", also in the group added last
  bar.buttonWidget(1, 0)->click();  // "用户管理"
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0].source, NavigationEntry::Source::BarButton);
  EXPECT_EQ(entries[0].caption, "台账");
  EXPECT_FALSE(entries[0].external);
  EXPECT_EQ(entries[1].caption, "网站");
  EXPECT_TRUE(entries[1].external);
  EXPECT_EQ(entries[2].caption, "用户管理");

  entries.clear();
  QMenuBar* menu = navigation.applicationMenu();
  menu->findChild<QAction*>("Menu1")->trigger();  // a directory
  menu->findChild<QAction*>("Menu2")->trigger();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].source, NavigationEntry::Source::MenuItem);
  EXPECT_EQ(entries[0].caption, "台账");
  EXPECT_EQ(entries[0].image, 3);
}

TEST_F(NavigationViews, IconChosenOnTheBarIsStoredUnderTheTitle) {
  addDirectory("目录", "0", "1");
  addRow("台账", "1", "2");
  TfrmMain window(f.context);
  logIn(window);
  NavigationPanel& navigation = *window.navigation();
  OutlookBar& bar = *navigation.bar();
  auto* pickers = navigation.findChild<QMenu*>("IconMenu2");
  ASSERT_EQ(pickers->actions().size(), 32);

  QToolButton* button = bar.buttonWidget(0, 0);
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                          button->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(button, &click);
  EXPECT_TRUE(pickers->isVisible());
  pickers->actions().at(5)->trigger();
  pickers->hide();
  EXPECT_EQ(f.count("select IconIndex from usys_system where AppTitle='台账'"), 5);

  navigation.build();
  EXPECT_EQ(bar.buttonImage(0, 0), 5);
}

TEST_F(NavigationViews, IconPickersStayEmptyBelowTheSystemLevel) {
  dict.insertRow("usys_Users", {{"uid", "li"}, {"pwd", ""}, {"ulevel", "1"}});
  addDirectory("目录", "0", "1");
  TfrmMain window(f.context);
  logIn(window, "li");
  ASSERT_EQ(f.context.user.level, 1);
  NavigationPanel& navigation = *window.navigation();
  EXPECT_TRUE(navigation.findChild<QMenu*>("IconMenu1")->isEmpty());
  EXPECT_TRUE(navigation.findChild<QMenu*>("IconMenu2")->isEmpty());
  QToolButton* header = navigation.bar()->groupHeader(0);
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                          header->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(header, &click);
  EXPECT_FALSE(navigation.findChild<QMenu*>("IconMenu1")->isVisible());
}

TEST_F(NavigationViews, BarStyleIsReadAtBuildAndTheCheckedOneStoredOnClose) {
  f.ini.writeInteger("Outlook", "style", 1);
  TfrmMain window(f.context);
  logIn(window);
  NavigationPanel& navigation = *window.navigation();
  EXPECT_TRUE(navigation.findChild<QAction*>("act2000Style")->isChecked());
  EXPECT_EQ(navigation.bar()->style(), OutlookBar::Style::Office2000);

  navigation.findChild<QAction*>("actTreeWindow")->trigger();
  EXPECT_EQ(navigation.currentPage(), NavigationPanel::Page::Tree);
  navigation.findChild<QAction*>("actXPStyle")->trigger();
  EXPECT_EQ(navigation.currentPage(), NavigationPanel::Page::Bar);
  EXPECT_FALSE(navigation.findChild<QAction*>("act2000Style")->isChecked());
  EXPECT_EQ(navigation.bar()->style(), OutlookBar::Style::OfficeXP);

  window.close();
  EXPECT_EQ(f.ini.readInteger("Outlook", "style", 0), 2);
}

TEST_F(NavigationViews, PanelCollapsesToOnePixelAndComesBack) {
  TfrmMain window(f.context);
  logIn(window);
  qor::shell::NavigationSplitter& splitter = *window.splitter();
  auto* restore = window.findChild<QToolButton*>("btnSize1");
  splitter.setSizes({200, 600});

  window.findChild<QToolButton*>("btnSize")->click();
  EXPECT_EQ(splitter.panelWidth(), 1);
  EXPECT_TRUE(restore->isVisible());
  restore->click();
  EXPECT_EQ(splitter.panelWidth(), 200);
  EXPECT_FALSE(restore->isVisible());

  // Collapsed twice, the remembered width is the collapsed one: restoring gives 180.
  window.findChild<QToolButton*>("SpeedButton2")->click();
  window.findChild<QToolButton*>("SpeedButton2")->click();
  restore->click();
  EXPECT_EQ(splitter.panelWidth(), 180);
}

}  // namespace
