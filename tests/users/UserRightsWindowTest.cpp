#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "UsersFixture.h"
#include "platform/data/Connection.h"
#include "users/AppRights.h"
#include "users/windows/TfrmUserRight.h"

using namespace qor;
using qor::ui::Icon;
using qor::users::TfrmUserRight;
using test::child;

namespace {

const QString kUser = QStringLiteral("王'五");
const char* const kRightBoxes[] = {"chkBrowse", "chkUpdate", "chkDelete",
                                   "chkPrint",  "chkAdd",    "chkExport"};

class UserRightsWindow : public test::UsersTest {
 protected:
  QWidget* row(TfrmUserRight& window, int appId) {
    return child<QWidget>(window, QStringLiteral("appRow%1").arg(appId).toLatin1().constData());
  }
  QCheckBox* box(TfrmUserRight& window, int appId, const char* name) {
    return child<QCheckBox>(*row(window, appId), name);
  }
  // Which of the six boxes are ticked, as "1" and "0" in the order of kRightBoxes.
  QString ticks(TfrmUserRight& window, int appId) {
    QString result;
    for (const char* name : kRightBoxes)
      result += box(window, appId, name)->isChecked() ? u'1' : u'0';
    return result;
  }
  QString stored(int appId) {
    const auto rights = users::FindAppRightsRow(db(), kUser, appId);
    if (!rights) return "no row";
    const users::AppRights& r = *rights;
    return QString("%1%2%3%4%5%6")
        .arg(r.browse)
        .arg(r.update)
        .arg(r.remove)
        .arg(r.print)
        .arg(r.add)
        .arg(r.exportData);
  }
  void save(TfrmUserRight& window) {
    prompter().expectMessage("系统提示！", "用户王'五权限设置保存完成!", Icon::Information);
    child<QPushButton>(window, "btnSave")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
};

TEST_P(UserRightsWindow, ShowsEachApplicationWithItsRowOrItsSharedFlag) {
  const int plain = dict->addApplication("设备管理", "设备");
  const int shared = dict->addApplication("通讯录", "通讯录", {{"ShareFlag", true}});
  const int granted = dict->addApplication("工资", "工资", {{"ShareFlag", true}});
  const int directory = dict->addApplication("资产", "", {{"Flag", ""}});
  dict->insertRow(
      "usys_displist",
      {{"Appid", granted}, {"UserID", kUser}, {"browseRight", true}, {"printRight", true}});
  TfrmUserRight window(db(), kUser, prompter());
  window.show();
  EXPECT_EQ(window.windowTitle(), "权限设置");
  EXPECT_EQ(child<QLabel>(window, "lblUserName")->text(), kUser);
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("appRow%1").arg(directory)), nullptr);

  EXPECT_EQ(ticks(window, plain), "000000");
  EXPECT_EQ(ticks(window, shared), "111111");
  EXPECT_EQ(ticks(window, granted), "100100");
  auto* sharedTitle = child<QLabel>(*row(window, shared), "lblTitle");
  EXPECT_EQ(sharedTitle->text(), "通讯录");
  EXPECT_EQ(sharedTitle->toolTip(), "共享窗体");
  EXPECT_EQ(child<QLabel>(*row(window, plain), "lblTitle")->toolTip(), "");
}

TEST_P(UserRightsWindow, TickingAnyChangingRightTicksBrowsingAndTheRowBoxSetsAllSix) {
  const int app = dict->addApplication("设备管理", "设备");
  TfrmUserRight window(db(), kUser, prompter());
  window.show();
  for (const char* name : {"chkDelete", "chkUpdate", "chkPrint", "chkExport"}) {
    box(window, app, "chkBrowse")->setChecked(false);
    box(window, app, name)->click();
    EXPECT_TRUE(box(window, app, "chkBrowse")->isChecked()) << name;
    box(window, app, name)->click();
  }
  box(window, app, "chkBrowse")->setChecked(false);
  box(window, app, "chkAdd")->click();
  EXPECT_EQ(ticks(window, app), "000010");

  box(window, app, "chkAll")->click();
  EXPECT_EQ(ticks(window, app), "111111");
  box(window, app, "chkAll")->click();
  EXPECT_EQ(ticks(window, app), "000000");
}

TEST_P(UserRightsWindow, SelectAllTogglesEveryRow) {
  const int first = dict->addApplication("设备管理", "设备");
  const int second = dict->addApplication("通讯录", "通讯录");
  TfrmUserRight window(db(), kUser, prompter());
  window.show();
  auto* selectAll = child<QPushButton>(window, "btnSelectAll");
  EXPECT_EQ(selectAll->text(), "全选");
  selectAll->click();
  EXPECT_EQ(selectAll->text(), "全清");
  EXPECT_EQ(ticks(window, first) + ticks(window, second), "111111111111");
  selectAll->click();
  EXPECT_EQ(selectAll->text(), "全选");
  EXPECT_EQ(ticks(window, first) + ticks(window, second), "000000000000");
}

TEST_P(UserRightsWindow, SavingReplacesTheUsersRowsAndKeepsSharedOnesEvenCleared) {
  const int plain = dict->addApplication("设备管理", "设备");
  const int shared = dict->addApplication("通讯录", "通讯录", {{"ShareFlag", true}});
  const int cleared = dict->addApplication("工资", "工资", {{"ShareFlag", true}});
  const int untouched = dict->addApplication("档案", "档案");
  dict->insertRow("usys_displist", {{"Appid", untouched}, {"UserID", kUser}, {"addRight", true}});
  dict->insertRow("usys_displist", {{"Appid", plain}, {"UserID", "张三"}, {"addRight", true}});
  // A level 1 user without a row has no rights on the shared application yet.
  EXPECT_FALSE(users::GetAppRights(db(), kUser, shared).browse);

  TfrmUserRight window(db(), kUser, prompter());
  window.show();
  box(window, plain, "chkPrint")->click();
  for (const char* name : kRightBoxes) box(window, cleared, name)->setChecked(false);
  box(window, untouched, "chkAdd")->click();
  save(window);

  EXPECT_EQ(stored(plain), "100100");
  EXPECT_EQ(stored(shared), "111111");
  EXPECT_EQ(stored(cleared), "000000");
  EXPECT_EQ(stored(untouched), "no row");
  EXPECT_FALSE(users::GetAppRights(db(), kUser, cleared).browse);
  EXPECT_TRUE(users::GetAppRights(db(), "张三", plain).add);  // other users' rows stay
}

TEST_P(UserRightsWindow, ClosingSavesNothing) {
  const int app = dict->addApplication("设备管理", "设备");
  TfrmUserRight window(db(), kUser, prompter());
  window.show();
  box(window, app, "chkAll")->click();
  child<QPushButton>(window, "btnClose")->click();
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(stored(app), "no row");
}

TEST_P(UserRightsWindow, ASaveTheDatabaseRefusesHalfwayLeavesTheOldRows) {
  const int first = dict->addApplication("设备管理", "设备");
  const int refused = dict->addApplication("通讯录", "通讯录");
  dict->insertRow("usys_displist", {{"Appid", first}, {"UserID", kUser}, {"addRight", true}});
  const QString refusal = QString::number(refused);
  if (GetParam() == test::LibraryFixture::Kind::SQLite) {
    db().exec("create trigger refuse before insert on usys_displist when new.Appid = " + refusal +
              " begin select raise(abort, 'refused'); end");
  } else {
    db().exec(
        "create function refuse() returns trigger language plpgsql as "
        "$$ begin raise exception 'refused'; end $$");
    db().exec(
        "create trigger refuse before insert on usys_displist for each row when (new.appid = " +
        refusal + ") execute function refuse()");
  }
  TfrmUserRight window(db(), kUser, prompter());
  window.show();
  child<QPushButton>(window, "btnSelectAll")->click();
  prompter().expectMessage("权限设置", "操作未能完成：数据库报告了错误。", Icon::Error);
  child<QPushButton>(window, "btnSave")->click();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(stored(first), "000010");
  EXPECT_EQ(count("select count(*) from usys_displist"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, UserRightsWindow, test::kLibraryKinds, test::libraryKindName);

}  // namespace
