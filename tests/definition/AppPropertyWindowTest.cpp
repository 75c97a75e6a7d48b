/*
 * Tests TfrmAppProperty, the application property dialog, on a dictionary built in SetUp: a table
 * "设备", four users at levels 0 to 3, and a table application owned by 王五 and created by admin.
 * Helpers find a user's line by the object name "userRow_" plus the uid and read its six right
 * boxes as a "1"/"0" string. granted() builds the same kind of string from users::GetAppRights, so
 * a window state and stored rights compare as plain strings. Each test opens the window through
 * open(), clicks widgets found by object name and then checks usys_displist and usys_dispfield
 * through the users lookups. The field-rights view replaces the dialog contents inside the same
 * window.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "definition/AppProperties.h"
#include "definition/windows/TfrmAppProperty.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"
#include "users/AppRights.h"
#include "users/FieldRights.h"

using namespace qor;
using definition::AppProperties;
using definition::TfrmAppProperty;
using test::child;
using ui::Icon;

namespace {

// Object names of the right boxes on each user line; the order browse, add, update, delete, print,
// export is the order both ticks() and granted() follow.
const char* const kRightBoxes[] = {"chkBrowse", "chkAdd",   "chkUpdate",
                                   "chkDelete", "chkPrint", "chkExport"};

class AppPropertyWindow : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    // Builds nothing when the base fixture has skipped the test.
    if (IsSkipped()) return;
    dict->createTable("设备", {{"编号", "varchar(10)"},
                               {"名称", "varchar(20)"},
                               {"UserID", "varchar(10)"},
                               {"ShareMemo", "text"}});
    addUser("admin", "0");
    addUser("张三", "3");
    // The quote in this uid makes every test also cover a quote character in user names, both in
    // the window and in the rights lookups.
    addUser("李'四", "1");
    addUser("王五", "2");
    // 王五 as Owner and admin as CreatePerson are the two users whose lines later show fully ticked
    // and disabled.
    app = dict->addApplication("设备管理", "设备", {{"Owner", "王五"}, {"CreatePerson", "admin"}});
  }

  void addUser(const QString& name, const QString& level) {
    dict->insertRow("usys_Users", {{"uid", name}, {"ulevel", level}});
  }
  // allowFieldRights goes to readAppProperties and decides whether the field-rights header and
  // buttons are shown.
  std::unique_ptr<TfrmAppProperty> open(int appId, bool allowFieldRights = true) {
    auto window = std::make_unique<TfrmAppProperty>(
        dict->context(), definition::readAppProperties(db(), appId, allowFieldRights));
    window->show();
    return window;
  }
  QWidget* userRow(TfrmAppProperty& window, const QString& user) {
    // The lookup depends on the window naming each line "userRow_" followed by the uid, quote
    // included.
    return child<QWidget>(window, ("userRow_" + user).toUtf8().constData());
  }
  QCheckBox* box(TfrmAppProperty& window, const QString& user, const char* name) {
    return child<QCheckBox>(*userRow(window, user), name);
  }
  // The six boxes of a user line as "1"/"0" in the order of kRightBoxes.
  QString ticks(TfrmAppProperty& window, const QString& user) {
    QString result;
    for (const char* name : kRightBoxes)
      result += box(window, user, name)->isChecked() ? u'1' : u'0';
    return result;
  }
  // What GetAppRights reads back, in the same order.
  QString granted(const QString& user) {
    const users::AppRights r = users::GetAppRights(db(), user, app);
    // Each right becomes one character, so a user with only browse and print reads "100010".
    return QString("%1%2%3%4%5%6")
        .arg(r.browse)
        .arg(r.add)
        .arg(r.update)
        .arg(r.remove)
        .arg(r.print)
        .arg(r.exportData);
  }
  void openFieldRights(TfrmAppProperty& window, const QString& user) {
    child<QToolButton>(*userRow(window, user), "btnFieldRights")->click();
  }
  QWidget* fieldRow(TfrmAppProperty& window, const QString& field) {
    return child<QWidget>(window, ("fieldRow_" + field).toUtf8().constData());
  }
  QStringList fieldRows(TfrmAppProperty& window) {
    QStringList names;
    // Lists field names in the order the window shows them; the list is empty while the
    // field-rights view is closed.
    for (const QLabel* label : window.findChildren<QLabel*>("lblFieldName")) names << label->text();
    return names;
  }
  QTabWidget* pages(TfrmAppProperty& window) { return child<QTabWidget>(window, "PageControl1"); }

  int app = 0;
};

// A table application shows its table under "表名称:", and one without a table shows its program file
// under "文件名称:". Both fields are read-only, and "未知" stands for a creation date that was never
// stored.
TEST_P(AppPropertyWindow, GeneralPageShowsTheApplicationOrItsProgramFile) {
  const int external = dict->addApplication(
      "计算器", "", {{"ExeFileName", "/usr/bin/calc"}, {"Description", "工具"}});
  struct Case {
    int appId;
    QString tableLabel, tableText;
  } cases[] = {{app, "表名称:", "设备"}, {external, "文件名称:", "/usr/bin/calc"}};
  for (const Case& c : cases) {
    auto window = open(c.appId);
    EXPECT_EQ(window->windowTitle(), "应用窗体属性");
    EXPECT_EQ(pages(*window)->tabText(0), "常规");
    EXPECT_EQ(child<QLabel>(*window, "lblTable")->text(), c.tableLabel);
    auto* table = child<QLineEdit>(*window, "edtTable");
    EXPECT_EQ(table->text(), c.tableText);
    EXPECT_TRUE(table->isReadOnly());
    EXPECT_EQ(table->toolTip(), "数据表名称");
    EXPECT_EQ(child<QLineEdit>(*window, "edtCreateDate")->text(), "未知");
  }
  auto window = open(app);
  EXPECT_EQ(child<QLineEdit>(*window, "edtTitle")->text(), "设备管理");
  EXPECT_EQ(child<QLineEdit>(*window, "edtOwner")->text(), "王五");
  EXPECT_EQ(child<QLineEdit>(*window, "edtOwner")->toolTip(), "窗体的拥有者");
  EXPECT_EQ(child<QLineEdit>(*window, "edtCreatePerson")->text(), "admin");
  EXPECT_EQ(child<QLineEdit>(*window, "edtDsn")->toolTip(), "ODBC的DSN名称");
}

TEST_P(AppPropertyWindow, OpensModallyWithTheNodesRow) {
  // Gives the application a fixed creation time, so the expected text "2024-03-05 08:09:10" shows
  // the format the window uses.
  db().exec("update usys_system set CreateDate=:d, Description=:s where id=:id",
            {{"d", QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10))}, {"s", "固定资产"}, {"id", app}});
  dict->logIn("张三", 3, "");
  QString createDate, description;
  // showAppProperty with true blocks in a modal loop, so the reading and the Cancel click are
  // queued to run inside it; the values are kept in locals and checked once showAppProperty
  // returns.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    createDate = child<QLineEdit>(*modal, "edtCreateDate")->text();
    description = child<QLineEdit>(*modal, "edtDescription")->text();
    child<QPushButton>(*modal, "btnCancel")->click();
  });
  definition::showAppProperty(dict->context(), app, true);
  EXPECT_EQ(createDate, "2024-03-05 08:09:10");
  EXPECT_EQ(description, "固定资产");
}

// The second page "访问控制" and the OK button show together. 张三 at level 3 and 李'四 at level 1 get
// neither. Admin gets neither for the calculator entry, which has no table.
TEST_P(AppPropertyWindow, AccessControlOnlyForSystemUsersAndTheOwnerOfATableApplication) {
  const int external = dict->addApplication("计算器", "", {{"ExeFileName", "calc"}});
  struct Case {
    const char* user;
    int level;
    int appId;
    bool access;
  } cases[] = {{"张三", 3, app, false},
               {"李'四", 1, app, false},
               {"王五", 2, app, true},
               {"admin", 0, app, true},
               {"admin", 0, external, false}};
  for (const Case& c : cases) {
    dict->logIn(c.user, c.level, "");
    auto window = open(c.appId);
    EXPECT_EQ(pages(*window)->count(), c.access ? 2 : 1) << c.user;
    EXPECT_EQ(child<QPushButton>(*window, "btnOk")->isVisible(), c.access) << c.user;
    EXPECT_EQ(pages(*window)->currentIndex(), 0);
    if (c.access) {
      EXPECT_EQ(pages(*window)->tabText(1), "访问控制");
    }
  }
}

// Runs with the shared flag off and on. 张三 has no usys_displist row, so his line follows the flag:
// "111111" when shared, "000000" when not. 李'四 has a row and shows exactly its browse and print
// rights either way, and the admin and owner lines are always fully ticked and disabled.
TEST_P(AppPropertyWindow, UserLinesShowStoredRightsOrTheSharedFlagAndFixSystemUsersAndOwner) {
  for (bool shared : {false, true}) {
    db().exec("update usys_system set ShareFlag=:s where id=:id", {{"s", shared}, {"id", app}});
    db().exec("delete from usys_displist");
    dict->insertRow("usys_displist", {{"Appid", app},
                                      {"UserID", "李'四"},
                                      {"browseRight", true},
                                      {"printRight", true},
                                      {"addRight", false}});
    dict->logIn("admin", 0, "");
    auto window = open(app);
    const QString presetByShareFlag = shared ? "111111" : "000000";
    EXPECT_EQ(ticks(*window, "张三"), presetByShareFlag);
    EXPECT_EQ(ticks(*window, "李'四"), "100010");
    for (const char* fixedUser : {"admin", "王五"}) {
      EXPECT_EQ(ticks(*window, fixedUser), "111111");
      EXPECT_FALSE(userRow(*window, fixedUser)->isEnabled());
    }
    EXPECT_TRUE(userRow(*window, "张三")->isEnabled());
    EXPECT_EQ(child<QToolButton>(*userRow(*window, "张三"), "btnFieldRights")->toolTip(),
              "张三:共享字段读写设置");
  }
}

TEST_P(AppPropertyWindow, TickingDeletePrintOrExportTicksBrowse) {
  dict->logIn("admin", 0, "");
  auto window = open(app);
  struct Case {
    const char* box;
    bool ticksBrowse;
  } cases[] = {{"chkDelete", true},
               {"chkPrint", true},
               {"chkExport", true},
               {"chkUpdate", false},
               {"chkAdd", false}};
  for (const Case& c : cases) {
    // setChecked clears the boxes without going through the click handling; only the click() below
    // must tick browse.
    for (const char* name : kRightBoxes) box(*window, "张三", name)->setChecked(false);
    box(*window, "张三", c.box)->click();
    EXPECT_EQ(box(*window, "张三", "chkBrowse")->isChecked(), c.ticksBrowse) << c.box;
  }
}

// Saves as the owner 王五 on a shared application. 张三 is cleared, so the save must keep a row
// granting nothing; the test expects that row to exist and read "000000". 李'四 has no row, starts
// fully ticked from the flag, and loses only browse and add, giving "001111".
TEST_P(AppPropertyWindow, SavedRightsAreWhatTheRightsLookUpReads) {
  db().exec("update usys_system set ShareFlag=:s where id=:id", {{"s", true}, {"id", app}});
  const int other = dict->addApplication("通讯录", "设备");
  dict->insertRow("usys_displist", {{"Appid", other}, {"UserID", "张三"}, {"addRight", true}});
  // A row planted for the fixed user admin must be gone after the save, since fixed users keep no
  // rights rows.
  dict->insertRow("usys_displist", {{"Appid", app}, {"UserID", "admin"}, {"addRight", true}});
  dict->logIn("王五", 2, "");
  auto window = open(app);
  for (const char* name : kRightBoxes) box(*window, "张三", name)->setChecked(false);
  box(*window, "李'四", "chkBrowse")->setChecked(false);
  box(*window, "李'四", "chkAdd")->setChecked(false);
  child<QPushButton>(*window, "btnOk")->click();
  EXPECT_EQ(window->result(), QDialog::Accepted);

  EXPECT_EQ(granted("张三"), "000000");  // a cleared user loses the shared application
  EXPECT_TRUE(users::FindAppRightsRow(db(), "张三", app).has_value());
  EXPECT_EQ(granted("李'四"), "001111");
  for (const char* fixedUser : {"admin", "王五"})
    EXPECT_FALSE(users::FindAppRightsRow(db(), fixedUser, app).has_value()) << fixedUser;
  // Rights of another application must survive the save, and the logged-in user must not change.
  EXPECT_TRUE(users::GetAppRights(db(), "张三", other).add);
  EXPECT_EQ(dict->context().user.userName, "王五");
}

TEST_P(AppPropertyWindow, CancelWritesNothing) {
  dict->logIn("admin", 0, "");
  auto window = open(app);
  // The click changes the window only; Cancel must leave usys_displist without a row for 张三.
  box(*window, "张三", "chkBrowse")->click();
  child<QPushButton>(*window, "btnCancel")->click();
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_FALSE(users::FindAppRightsRow(db(), "张三", app).has_value());
}

// The save hits a usys_displist that has lost columns, so the error is shown under the window
// title and the window stays open. 张三's existing row still grants add afterwards, so the deleting
// done before the failed insert is not kept.
TEST_P(AppPropertyWindow, AFailedSaveIsShownChangesNothingAndKeepsTheWindowOpen) {
  dict->logIn("admin", 0, "");
  auto window = open(app);
  // A rights table that lost its other columns: deleting works, inserting fails.
  dict->createTable("rights_copy",
                    {{"Appid", "integer"}, {"UserID", "varchar(10)"}, {"addRight", "bit"}},
                    {{app, "张三", true}});
  db().exec("drop table usys_displist");
  db().exec("alter table rights_copy rename to usys_displist");
  prompter().expectMessage("应用窗体属性", "操作未能完成：数据库报告了错误。", Icon::Error);
  child<QPushButton>(*window, "btnOk")->click();
  EXPECT_TRUE(prompter().done());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(users::GetAppRights(db(), "张三", app).add);
}

TEST_P(AppPropertyWindow, FieldRightsButtonOnlyWhenAllowed) {
  dict->logIn("admin", 0, "");
  for (bool allowed : {true, false}) {
    auto window = open(app, allowed);
    EXPECT_EQ(child<QLabel>(*window, "lblFieldHeader")->isHidden(), !allowed);
    EXPECT_EQ(child<QToolButton>(*userRow(*window, "张三"), "btnFieldRights")->isHidden(),
              !allowed);
  }
}

// A user without field rows gets every field ticked for reading and writing. An empty
// FirstFieldList lists 编号 and 名称; a set list such as "名称,编号" decides the order.
TEST_P(AppPropertyWindow, FieldListOfAUserWithoutRowsFollowsTheApplication) {
  dict->logIn("admin", 0, "");
  struct Case {
    QString fieldList;
    QStringList fields;
  } cases[] = {{"", {"编号", "名称"}}, {"名称,编号", {"名称", "编号"}}};
  for (const Case& c : cases) {
    db().exec("update usys_system set FirstFieldList=:f where id=:id",
              {{"f", c.fieldList}, {"id", app}});
    auto window = open(app);
    openFieldRights(*window, "张三");
    EXPECT_EQ(fieldRows(*window), c.fields) << c.fieldList.toStdString();
    for (const QString& field : c.fields) {
      EXPECT_TRUE(child<QCheckBox>(*fieldRow(*window, field), "chkWrite")->isChecked());
      EXPECT_TRUE(child<QCheckBox>(*fieldRow(*window, field), "chkRead")->isChecked());
    }
  }
}

// The title switches to the field-rights view of 李'四. Clicking a ticked chkWrite denies writing
// 编号, and clicking chkRead makes 名称 unreadable. OK brings the property view back in the same
// window, with the field rows gone.
TEST_P(AppPropertyWindow, SavedFieldRightsAreWhatTheFieldLookUpsRead) {
  dict->logIn("admin", 0, "");
  auto window = open(app);
  openFieldRights(*window, "李'四");
  EXPECT_EQ(window->windowTitle(), "字段授权:李'四:共享字段读写设置");
  EXPECT_EQ(child<QPushButton>(*window, "btnOk")->toolTip(), "保存设置");
  EXPECT_EQ(child<QPushButton>(*window, "btnCancel")->toolTip(), "取消当前的设置");
  child<QCheckBox>(*fieldRow(*window, "编号"), "chkWrite")->click();
  child<QCheckBox>(*fieldRow(*window, "名称"), "chkRead")->click();
  child<QPushButton>(*window, "btnOk")->click();

  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "应用窗体属性");
  EXPECT_TRUE(window->findChildren<QLabel*>("lblFieldName").isEmpty());
  EXPECT_TRUE(users::IsFieldWriteDenied(db(), "李'四", app, "编号"));
  EXPECT_TRUE(users::IsFieldReadable(db(), "李'四", app, "编号"));
  EXPECT_FALSE(users::IsFieldWriteDenied(db(), "李'四", app, "名称"));
  EXPECT_FALSE(users::IsFieldReadable(db(), "李'四", app, "名称"));
  // The saved rows belong to 李'四 only; 张三 still reads 名称.
  EXPECT_TRUE(users::IsFieldReadable(db(), "张三", app, "名称"));
  EXPECT_EQ(dict->context().user.userName, "admin");

  // Reopening the view must show the stored state, not the default of everything ticked.
  openFieldRights(*window, "李'四");
  EXPECT_EQ(fieldRows(*window), QStringList({"编号", "名称"}));
  EXPECT_FALSE(child<QCheckBox>(*fieldRow(*window, "编号"), "chkWrite")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(*fieldRow(*window, "名称"), "chkRead")->isChecked());
}

TEST_P(AppPropertyWindow, CancellingFieldRightsKeepsTheStoredOnesAndTheWindowOpen) {
  dict->logIn("admin", 0, "");
  auto window = open(app);
  openFieldRights(*window, "张三");
  child<QCheckBox>(*fieldRow(*window, "名称"), "chkRead")->click();
  child<QPushButton>(*window, "btnCancel")->click();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "应用窗体属性");
  EXPECT_TRUE(window->findChildren<QLabel*>("lblFieldName").isEmpty());
  EXPECT_TRUE(users::IsFieldReadable(db(), "张三", app, "名称"));
  // Cancelling must leave usys_dispfield with no rows at all.
  EXPECT_EQ(db().scalar("select count(*) from usys_dispfield").toInt(), 0);
}

// With usys_dispfield dropped, the view still opens and lists the fields, and a save afterwards
// must store the change.
TEST_P(AppPropertyWindow, AMissingFieldRightsTableIsCreatedOnFirstUse) {
  db().exec("drop table usys_dispfield");
  dict->logIn("admin", 0, "");
  auto window = open(app);
  openFieldRights(*window, "张三");
  EXPECT_EQ(fieldRows(*window), QStringList({"编号", "名称"}));
  child<QCheckBox>(*fieldRow(*window, "编号"), "chkRead")->click();
  child<QPushButton>(*window, "btnOk")->click();
  EXPECT_FALSE(users::IsFieldReadable(db(), "张三", app, "编号"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AppPropertyWindow, test::kLibraryKinds, test::libraryKindName);

}  // namespace
