// The demo library's equipment card: the data form over the register that a newcomer opens
// from the tree, worked through as admin does it.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "DemoLibrary.h"
#include "EquipmentRegister.h"
#include "ShellFixture.h"
#include "core/records/NextCode.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "platform/ui/DataGrid.h"
#include "shell/dispatch/ApplicationOpener.h"
#include "shell/navigation/ApplicationTree.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/windows/TfrmMain.h"
#include "support/FormInput.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace qor;
using forms::TfrmMdiChildNew;
using test::formControl;

namespace {

const QString kCard = "设备卡片";

// The control a caption labels on the form.
template <typename W = QWidget>
W* labelled(const QWidget& form, const QString& caption) {
  for (const QLabel* label : form.findChildren<QLabel*>())
    if (label->buddy() && label->text().startsWith(caption))
      return qobject_cast<W*>(label->buddy());
  ADD_FAILURE() << "no control labelled " << caption.toStdString();
  return nullptr;
}

// The demo library opened from its folder by admin in the main window.
class DemoCard : public ::testing::Test {
 protected:
  DemoCard() {
    demo::createDemoLibrary(dir.file(demo::kLibraryFileName), settings::libraryPassword(ini), 40);
    demo::writeDemoSettings(ini);
    // The demo's reminders would open their window at login; that is tested on its own.
    ini.writeBool("qor2000", "Event", false);
    QDir::setCurrent(dir.path());
    context.connection = &connection;
    context.settings = &ini;
    context.prompter = &prompter;
    context.user.programFolder = dir.path();
    main = std::make_unique<shell::TfrmMain>(context);
    test::loginWhenAsked("admin", QString());
    main->FormActivate();
    main->show();
    if (main->navigationPanel()->isHidden()) main->opener()->openByTitle("Treeview", "");
    main->navigation()->showPage(shell::NavigationPanel::Page::Tree);
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
  }
  ~DemoCard() override {
    main.reset();
    connection.close();
    QDir::setCurrent(before);
  }

  // Double-clicks the tree's node of the card itself or of its grid view.
  void doubleClickCard(bool gridView) {
    QTreeWidget* tree = main->navigation()->tree();
    for (QTreeWidgetItem* item : tree->findItems(kCard, Qt::MatchExactly | Qt::MatchRecursive)) {
      const bool view = item->parent() && item->parent()->text(0) == kCard;
      if (view != gridView) continue;
      tree->scrollToItem(item);
      const QPoint at = tree->visualItemRect(item).center();
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
      return;
    }
    ADD_FAILURE() << "no node " << kCard.toStdString();
  }

  QVariant stored(const QString& column, const QString& number) {
    return connection.scalar(QString("select %1 from 设备管理 where 设备编号 = :n").arg(column),
                             {{"n", number}});
  }

  const QString before = QDir::currentPath();
  test::TempDir dir;
  settings::IniFile ini{dir.file("qor2000.ini")};
  data::Connection connection;
  test::ScriptedPrompter prompter;
  core::AppContext context;
  std::unique_ptr<shell::TfrmMain> main;
};

// Pages through the register, adds an item whose model fills in name, brand and category,
// edits and deletes with the form's questions and closes while editing.
TEST_F(DemoCard, AdminAddsEditsAndDeletesItemsInTheCard) {
  bool opened = false;
  test::whenModal<TfrmMdiChildNew>([&](TfrmMdiChildNew* form) {
    TfrmMdiChildNew& card = *form;
    opened = true;
    EXPECT_EQ(card.windowTitle(), kCard);
    auto* pages = formControl<QTabWidget>(card, "PageControl2");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "基本信息");
    EXPECT_EQ(pages->tabText(1), "购置与照片");
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    EXPECT_TRUE(formControl(card, "DBImage0")->isVisible()) << "the photo is on the second page";
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
    EXPECT_EQ(formControl<QLabel>(card, "StatusPanel1")->text(), "记录数:40");

    auto* number = labelled<QLineEdit>(card, "设备编号");
    const QString first = number->text();
    test::clickButton(card, "btnLast");
    EXPECT_NE(number->text(), first);
    test::clickButton(card, "btnFirst");
    EXPECT_EQ(number->text(), first);

    // A new item: the next card number of the current item's category, in use; its model
    // fills in name, brand and category.
    const data::Recordset& records = *card.records();
    const QString highest = connection
                                .scalar("select max(卡片编号) from 设备管理 where 分类 = :c",
                                        {{"c", records.value("分类")}})
                                .toString();
    // A model of that category, so that the number stays the one shown.
    demo::EquipmentModel model;
    for (const demo::EquipmentModel& m : demo::equipmentModels())
      if (m.category == records.value("分类").toString() && model.model.isEmpty()) model = m;
    test::clickButton(card, "btnAdd");
    EXPECT_EQ(labelled<QLineEdit>(card, "卡片编号")->text(), core::NextCode(highest));
    EXPECT_EQ(records.value("使用状况").toString(), "在用");
    test::typeOver(number, "BG2099-0001");
    auto* modelBox = labelled<QComboBox>(card, "规格型号");
    test::typeOver(modelBox->lineEdit(), model.model);
    QTest::keyClick(modelBox->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(labelled<QLineEdit>(card, "设备名称")->text(), model.name);
    EXPECT_EQ(labelled<QLineEdit>(card, "品牌")->text(), model.brand);
    test::clickButton(card, "btnSave");
    EXPECT_EQ(stored("卡片编号", "BG2099-0001").toString(), core::NextCode(highest));
    EXPECT_EQ(stored("规格型号", "BG2099-0001").toString(), model.model);
    EXPECT_EQ(stored("设备名称", "BG2099-0001").toString(), model.name);
    EXPECT_EQ(stored("品牌", "BG2099-0001").toString(), model.brand);
    EXPECT_EQ(stored("分类", "BG2099-0001").toString(), model.category);
    EXPECT_EQ(stored("使用状况", "BG2099-0001").toString(), "在用");

    // Edited, then deleted after the question; the answer No keeps it.
    test::clickButton(card, "btnEdit");
    test::typeOver(labelled<QLineEdit>(card, "存放地点"), "三楼档案室");
    test::clickButton(card, "btnSave");
    EXPECT_EQ(stored("存放地点", "BG2099-0001").toString(), "三楼档案室");
    for (const ui::Button answer : {ui::Button::No, ui::Button::Yes})
      prompter.expectMessage("系统提示", "确定要删除这条数据吗?", ui::Icon::Question, answer);
    test::clickButton(card, "btnDelete");
    EXPECT_EQ(stored("count(*)", "BG2099-0001").toInt(), 1);
    test::clickButton(card, "btnDelete");
    EXPECT_EQ(stored("count(*)", "BG2099-0001").toInt(), 0);

    // Closing while editing asks whether to save first.
    const QString current = number->text();
    test::typeOver(labelled<QLineEdit>(card, "存放地点"), "二楼机房");
    prompter.expectMessage("系统提示", "正在编辑当前的数据记录，要保存退出吗?", ui::Icon::Question,
                           ui::Button::Yes);
    test::clickButton(card, "btnClose");
    EXPECT_EQ(stored("存放地点", current).toString(), "二楼机房");
  });
  doubleClickCard(false);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(prompter.done());
}

// The register's grid under the card shows a row's record in the card with 详细.
TEST_F(DemoCard, TheGridsDetailShowsTheSameRecordInTheCard) {
  doubleClickCard(true);
  // Grid windows stand on their own above the main window.
  std::unique_ptr<grid::TfrmDBGrid> gridWindow;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* opened = qobject_cast<grid::TfrmDBGrid*>(widget)) gridWindow.reset(opened);
  ASSERT_NE(gridWindow, nullptr);
  EXPECT_EQ(gridWindow->windowTitle(), kCard);
  gridWindow->resize(1600, 800);  // the whole tool bar in sight
  ui::DataGrid& grid = *gridWindow->grid();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                    grid.visualRect(grid.model()->index(3, 1)).center());
  const QString chosen = gridWindow->records()->value("设备编号").toString();
  QString shown;
  bool readOnly = false;
  test::whenModal<TfrmMdiChildNew>([&](TfrmMdiChildNew* card) {
    auto* number = labelled<QLineEdit>(*card, "设备编号");
    shown = number->text();
    readOnly = number->isReadOnly();
    test::clickButton(*card, "btnClose");
  });
  auto* toolBar = gridWindow->findChild<QToolBar*>("ToolBar2");
  QWidget* detail = toolBar->widgetForAction(gridWindow->findChild<QAction*>("btnDetail"));
  ASSERT_TRUE(detail && detail->isVisible());
  QTest::mouseClick(detail, Qt::LeftButton);
  EXPECT_EQ(shown, chosen);
  EXPECT_TRUE(readOnly);
}

}  // namespace
