#include <gtest/gtest.h>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include "DemoLibrary.h"
#include "EquipmentRegister.h"
#include "ShellFixture.h"
#include "collab/PhonePrefixes.h"
#include "collab/Reminders.h"
#include "collab/WeekPlan.h"
#include "core/library/AppContext.h"
#include "core/library/DatabaseSettings.h"
#include "core/library/LibraryFile.h"
#include "core/library/LibraryTitle.h"
#include "core/library/TemporaryLibraryFile.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "shell/windows/MainStatusBar.h"
#include "shell/windows/TfrmLogin.h"
#include "shell/windows/TfrmMain.h"
#include "support/FileContents.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace {

QStringList filesIn(const qor::test::TempDir& dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(DemoLibrary, HoldsTheTablesOfTheBuiltInModulesAndAReminder) {
  qor::test::TempDir dir;
  const QString path = dir.file(qor::demo::kLibraryFileName);
  qor::demo::createDemoLibrary(path, QString(), 20);
  qor::data::Connection connection;
  qor::core::connectLibraryFile(connection, path, QString());

  EXPECT_EQ(qor::collab::phoneRegionLines(qor::collab::findPhoneRegion(connection, 1390123)),
            (QStringList{"省份:深圳", "城市:深圳", "网络:中国移动"}));
  EXPECT_GT(connection.scalar("select count(*) from 手机归属地").toInt(), 2000);
  const QDate today = QDate::currentDate();
  EXPECT_EQ(qor::collab::readDayPlan(connection, today.addDays(1 - today.dayOfWeek())).morning,
            QString("部门例会"));
  const auto reminders = qor::collab::readReminderDefinitions(connection);
  ASSERT_EQ(reminders.size(), 1);
  EXPECT_EQ(reminders[0].field, QString("购置日期"));
  EXPECT_EQ(reminders[0].eventName, QString("设备购置"));
  EXPECT_EQ(connection.scalar("select count(*) from usys_system where Flag='3'").toInt(), 2);
}

TEST(DemoLibrary, HoldsTheRegisterAndItsGridApplication) {
  qor::test::TempDir dir;
  qor::settings::IniFile ini(dir.file("qor2000.ini"));
  const QString path = dir.file(qor::demo::kLibraryFileName);
  qor::demo::createDemoLibrary(path, qor::settings::libraryPassword(ini), 300);
  EXPECT_EQ(filesIn(dir),
            QStringList{qor::demo::kLibraryFileName});  // nothing half-built beside it

  qor::data::Connection connection;
  qor::core::connectLibraryFile(connection, path, qor::settings::libraryPassword(ini));
  EXPECT_EQ(connection.scalar("select count(*) from 设备管理").toInt(), 300);
  EXPECT_EQ(qor::core::readLibraryTitle(connection), QString("办公设备管理系统"));
  const auto app = qor::data::openRecordset(
      connection, "select * from usys_system where AppTitle=:t", {{"t", "设备管理"}});
  ASSERT_EQ(app->recordCount(), 1);
  EXPECT_EQ(app->value("Flag").toString(), QString("1"));
  EXPECT_EQ(app->value("FirstTable").toString(), QString("设备管理"));
  const QString parent = app->value("parent").toString();
  EXPECT_EQ(
      connection
          .scalar("select count(*) from usys_system where child=:p and (Flag is null or Flag='')",
                  {{"p", parent}})
          .toInt(),
      1);
  EXPECT_EQ(
      connection.scalar("select Cfield from usys_dict where TableName='设备管理' and EField='单价'")
          .toString(),
      QString("单价(元)"));
  EXPECT_EQ(connection.scalar("select count(*) from usys_Users").toInt(), 1);
  EXPECT_GT(connection.scalar("select count(*) from 设备管理 where 使用状况='在用'").toInt(), 150);
}

// The register's key refuses the repeated item after the metadata tables, the title and
// fifty rows were written.
TEST(DemoLibrary, AFailureInTheMiddleLeavesNoLibraryAndNoTemporaryFile) {
  qor::test::TempDir dir;
  QList<qor::demo::Equipment> items = qor::demo::generateEquipment(50, 3);
  items.append(items.first());
  EXPECT_THROW(qor::demo::createDemoLibrary(dir.file(qor::demo::kLibraryFileName), {}, items),
               qor::data::DataError);
  EXPECT_EQ(filesIn(dir), QStringList());
}

TEST(DemoLibrary, AnExistingLibraryIsNeverReplaced) {
  qor::test::TempDir dir;
  const QString path = dir.file(qor::demo::kLibraryFileName);
  ASSERT_TRUE(qor::test::writeFile(path, "kept"));
  EXPECT_THROW(qor::demo::createDemoLibrary(path, {}, 5), qor::data::DataError);
  EXPECT_EQ(qor::test::readFile(path), QByteArray("kept"));
  EXPECT_EQ(filesIn(dir), QStringList{qor::demo::kLibraryFileName});

  // A library that appears while the new one is being built stays as well.
  {
    qor::core::TemporaryLibraryFile built(path);
    ASSERT_TRUE(qor::test::writeFile(built.path(), "built"));
    EXPECT_THROW(built.moveIntoPlace(), qor::data::DataError);
  }
  EXPECT_EQ(qor::test::readFile(path), QByteArray("kept"));
  EXPECT_EQ(filesIn(dir), QStringList{qor::demo::kLibraryFileName});
}

TEST(DemoLibrary, RowsAreRealisticAndTheSameOnEveryRun) {
  const auto items = qor::demo::generateEquipment(400, 7);
  const auto again = qor::demo::generateEquipment(400, 7);
  const QRegularExpression code("^BG20(1[6-9]|2[0-4])-\\d{4}$");
  QSet<QString> codes;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    EXPECT_EQ(item.code, again[i].code);
    EXPECT_TRUE(code.match(item.code).hasMatch()) << item.code.toStdString();
    EXPECT_EQ(item.code.mid(2, 4).toInt(), item.bought.year());
    codes.insert(item.code);
    EXPECT_GT(item.price, 0);
    EXPECT_TRUE(qor::demo::equipmentStates().contains(item.state));
    EXPECT_EQ(item.user.isEmpty(), item.state != "在用") << item.code.toStdString();
  }
  EXPECT_EQ(codes.size(), items.size());
}

TEST(DemoSettings, CaptionAndLoginUserOfTheRegister) {
  qor::test::TempDir dir;
  qor::settings::IniFile ini(dir.file("qor2000.ini"));
  ini.writeString("Message", "Time", "5");
  qor::demo::writeDemoSettings(ini);
  qor::settings::IniFile reread(dir.file("qor2000.ini"));
  EXPECT_EQ(reread.readString("qor2000", "AppTitle"), QString("办公设备管理系统"));
  EXPECT_EQ(reread.readString("Login", "UserName"), QString("admin"));
  EXPECT_EQ(reread.readString("Message", "Time"), QString("5"));
}

// The program started in the demo's folder without arguments opens the one library there
// and offers admin, who logs in with an empty password and is reminded of the register's
// purchase dates.
TEST(DemoLibrary, OpensFromItsFolderLogsInAdminAndReminds) {
  qor::test::TempDir dir;
  qor::settings::IniFile ini(dir.file("qor2000.ini"));
  qor::demo::createDemoLibrary(dir.file(qor::demo::kLibraryFileName),
                               qor::settings::libraryPassword(ini), 20);
  qor::demo::writeDemoSettings(ini);
  const QString before = QDir::currentPath();
  QDir::setCurrent(dir.path());

  qor::data::Connection connection;
  qor::test::ScriptedPrompter prompter;
  qor::core::AppContext context;
  context.connection = &connection;
  context.settings = &ini;
  context.prompter = &prompter;
  context.user.programFolder = dir.path();
  {
    qor::shell::TfrmMain window(context);
    QString offered;
    qor::test::whenModal<qor::shell::TfrmLogin>([&](qor::shell::TfrmLogin* dialog) {
      offered = dialog->findChild<QComboBox*>("ComboUser")->currentText();
      dialog->findChild<QPushButton*>("btnOk")->click();
    });
    QString reminderTab;
    const auto readTab = [&](QDialog& reminders) {
      reminderTab = reminders.findChild<QTabWidget*>()->tabText(0).section('(', 0, 0);
    };
    EXPECT_TRUE(qor::test::remindersShownDuring([&] { window.FormActivate(); }, readTab));
    EXPECT_EQ(reminderTab, QString("设备购置"));
    EXPECT_EQ(offered, QString("admin"));
    EXPECT_TRUE(context.state.libraryOpen);
    EXPECT_EQ(window.windowTitle(), qor::demo::kRegisterTitle);
    EXPECT_EQ(window.statusPanels()->panelText(qor::shell::MainStatusBar::User),
              QString("        admin"));
  }
  connection.close();
  QDir::setCurrent(before);
}

}  // namespace
