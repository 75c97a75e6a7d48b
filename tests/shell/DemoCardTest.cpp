// The demo library's equipment card: the data form over the register that a newcomer opens
// from the tree.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "DemoLibrary.h"
#include "core/library/AppContext.h"
#include "core/library/LibraryFile.h"
#include "core/records/NextCode.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "shell/dispatch/ApplicationRow.h"
#include "shell/dispatch/ApplicationValues.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace qor;

namespace {

template <typename W = QWidget>
W* named(const QWidget& window, const QString& name) {
  auto* widget = window.findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

void click(const QWidget& window, const QString& button) {
  QTest::mouseClick(named<QToolButton>(window, button), Qt::LeftButton);
}

TEST(DemoCard, AdminPagesThroughTheRegisterAndAddsAnItemWithTheNextCardNumber) {
  test::TempDir dir;
  settings::IniFile ini(dir.file("qor2000.ini"));
  const QString path = dir.file(demo::kLibraryFileName);
  demo::createDemoLibrary(path, QString(), 40);
  data::Connection connection;
  core::connectLibraryFile(connection, path, QString());
  test::ScriptedPrompter prompter;
  core::AppContext context;
  context.connection = &connection;
  context.settings = &ini;
  context.prompter = &prompter;
  context.user.userName = "admin";
  context.user.level = 0;
  context.state.libraryOpen = true;
  const auto row = shell::findApplication(connection, "设备卡片", QString("0"));
  ASSERT_TRUE(row);
  shell::takeApplication(context.app, *row, connection, context.user, ini);

  forms::TfrmMdiChildNew card(context, row->mainTable, row->title, {}, context.app.baseFilter,
                              nullptr);
  ASSERT_TRUE(card.isReady());
  card.show();
  auto* pages = named<QTabWidget>(card, "PageControl2");
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->tabText(0), "基本信息");
  EXPECT_EQ(pages->tabText(1), "购置与照片");
  EXPECT_TRUE(named(card, "SizerPanel2")->isAncestorOf(named(card, "DBImage0")));
  named<QComboBox>(card, "DBComboBox0");  // the model, picked from the model table
  EXPECT_EQ(named<QLabel>(card, "StatusPanel1")->text(), "记录数:40");

  auto* cardNumber = named<QLineEdit>(card, "DBEdit0");
  auto* code = named<QLineEdit>(card, "DBEdit1");
  const QString first = code->text();
  click(card, "btnNext");
  EXPECT_NE(code->text(), first);

  // A new item is numbered after the highest card number of the current item's category.
  const QVariant category = card.records()->value("分类");
  const QString highest =
      connection.scalar("select max(卡片编号) from 设备管理 where 分类 = :c", {{"c", category}})
          .toString();
  click(card, "btnAdd");
  EXPECT_EQ(cardNumber->text(), core::NextCode(highest));
  QTest::keyClicks(code, "BG2099-0001");
  click(card, "btnSave");
  EXPECT_EQ(
      connection.scalar("select 卡片编号 from 设备管理 where 设备编号 = 'BG2099-0001'").toString(),
      core::NextCode(highest));
  EXPECT_TRUE(prompter.done());
}

}  // namespace
