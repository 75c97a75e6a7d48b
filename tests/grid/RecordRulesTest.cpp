/*
 * Exercises RecordRules, which the GridTest grid window attaches to its record set, through new,
 * edited and posted records. It covers numbering of auto-add fields, defaults on a new record, and
 * required and unique field checks reported through the prompter. It also covers the application's
 * post statement run after a save, and the switches that let one save or an import pass unchecked.
 * Expected prompts are queued on the prompter before the call that raises them.
 */
#include <QAction>
#include <QDate>

#include "GridFixture.h"
#include "grid/RecordRules.h"
#include "platform/data/Connection.h"

using namespace qor;
using test::GridTest;

namespace {

const QString kCaption = "系统提示";

class RecordRules : public GridTest {
 protected:
  // Starts a new record with the window's 添加 command.
  static data::Recordset& added(grid::TfrmDBGrid& window) {
    // Looks the action up by its object name and fires it, leaving the window's record set in
    // insert state with the new record's defaults filled.
    window.findChild<QAction*>("add")->trigger();
    return *window.records();
  }
};

TEST_P(RecordRules, NumberingCountsOnFromTheHighestCodeKeepingItsWidth) {
  dict->addField("设备管理", "编号", {{"AutoAdd", true}});
  dict->insertRows("设备", {{"0099", "扫描仪", "财'务科", 1, 10.0, QVariant()}});
  logIn("admin", 0, "财'务科");
  auto window = open();
  // The highest code, 0099, is read as a number, raised by one and written back at its width of
  // four digits.
  EXPECT_EQ(added(*window).value("编号").toString(), "0100");
}

TEST_P(RecordRules, NumberingCountsWithinTheCategoryOfTheCurrentRecord) {
  dict->createTable("物品", {{"编号", "varchar(10)"}, {"类别", "varchar(10)"}},
                    {{"A005", "文具"}, {"B0099", "电器"}});
  dict->addApplication("物品管理", "物品");
  dict->openApplication("物品管理");
  dict->addField("物品管理", "编号", {{"AutoAdd", true}});
  auto window = open({}, "物品管理", "物品");
  data::Recordset& records = *window->records();
  // Each category numbers from its own highest code and keeps its letter prefix: A005 gives A006,
  // and B0099 gives B0100 at five characters.
  for (const auto& [category, next] : {std::pair{"文具", "A006"}, std::pair{"电器", "B0100"}}) {
    records.locate("类别", category);
    EXPECT_EQ(added(*window).value("编号").toString(), next) << category;
    records.cancel();
  }
}

TEST_P(RecordRules, DepartmentUsersNumberWithinTheirDepartment) {
  dict->addField("设备管理", "编号", {{"AutoAdd", true}});
  dict->insertRows("设备", {{"0009", "扫描仪", "后勤科", 1, 10.0, QVariant()}});
  logIn("张三", 2, "财'务科");
  dict->insertRow(
      "usys_displist",
      {{"Appid", appId}, {"UserID", "张三"}, {"browseRight", true}, {"updateRight", true}});
  // The 0009 row belongs to 后勤科, so the level-2 user, who numbers within 财'务科 only, does not count
  // past it.
  EXPECT_EQ(added(*open()).value("编号").toString(), "0004");
  // The system user numbers within his own department too, and over the whole table when
  // the application has no department column.
  logIn("admin", 0, "后勤科");
  EXPECT_EQ(added(*open()).value("编号").toString(), "0010");
  logIn("admin", 0, "财'务科");
  // With no department column the whole table counts, so 0009 is the highest code whatever the
  // user's department.
  context().app.deptField.clear();
  EXPECT_EQ(added(*open()).value("编号").toString(), "0010");
}

TEST_P(RecordRules, NewRecordTakesDefaultsTokensAndTheGroupOfTheFilter) {
  dict->addField("设备管理", "备注", {{"DefaultValue", "userid"}});
  dict->addField("设备管理", "数量", {{"DefaultValue", "YEAR"}});
  auto window = open("价格 > 0");
  // The filter is widened after opening, and the new record takes 后勤科 from its [部门] condition.
  window->records()->setFilter("价格 > 0 and [部门]='后勤科'");
  data::Recordset& records = added(*window);
  // The userid and YEAR defaults are tokens, replaced by the logged-in user and the current year.
  EXPECT_EQ(records.value("备注").toString(), "admin");
  EXPECT_EQ(records.value("数量").toInt(), QDate::currentDate().year());
  EXPECT_EQ(records.value("部门").toString(), "后勤科");
}

TEST_P(RecordRules, EmptyRequiredFieldStopsTheSaveWithItsCaptionOrInBrackets) {
  struct Case {
    QVariantMap entry;
    QString message;
    ui::Icon icon;
  };
  const QList<Case> cases{{{{"isNull", true}, {"Cfield", "设备名称"}},
                           "名称(设备名称)字段不能为空,请检查!",
                           ui::Icon::Warning},
                          {{{"isNull", true}}, "【名称】字段不能为空,请检查!", ui::Icon::Error}};
  for (const Case& c : cases) {
    dict->addField("设备管理", "名称", c.entry);
    auto window = open();
    data::Recordset& records = added(*window);
    records.setValue("编号", "0004");
    prompter().expectMessage(kCaption, c.message, c.icon);
    records.post();
    // A refused save leaves the record in insert state for the user to fix.
    EXPECT_EQ(records.state(), data::RecordState::Insert);
    records.cancel();
    // Clearing the dictionary lets the next case add 名称 afresh, without the earlier entry.
    db().exec("delete from usys_dict");
  }
  // The count stays at three, so neither refused record was written.
  EXPECT_EQ(db().scalar("select count(*) from 设备").toInt(), 3);
}

TEST_P(RecordRules, UniqueFieldMayKeepItsValueButNotTakeAnothersRecord) {
  dict->addField("设备管理", "名称", {{"isUnique", true}});
  auto window = open();
  data::Recordset& records = *window->records();
  records.locate("编号", "0001");
  records.edit();
  records.setValue("数量", 7);
  // The record keeps its own unique name, which does not count as a duplicate of itself.
  records.post();
  EXPECT_EQ(db().scalar("select 数量 from 设备 where 编号='0001'").toInt(), 7);

  records.edit();
  records.setValue("名称", "电脑");
  prompter().expectMessage(kCaption, "【名称】字段内容不能重复,请检查!", ui::Icon::Error);
  records.post();
  // 电脑 belongs to another record, so the save is refused and the record stays in edit.
  EXPECT_EQ(records.state(), data::RecordState::Edit);
  records.cancel();
  EXPECT_EQ(db().scalar("select 名称 from 设备 where 编号='0001'").toString(), "打印机");
}

TEST_P(RecordRules, PostStatementRunsWithTheSavedRecordsValuesAndShowsTheMessage) {
  dict->createTable("日志", {{"编号", "varchar(10)"}, {"内容", "varchar(20)"}}, {{"0002", "无"}});
  const struct {
    QString hint;
    QString message;
  } cases[] = {{"已登记", "已登记"}, {"", "记录更新成功!"}};
  for (const auto& c : cases) {
    // :名称 and :编号 take the saved record's values; the quote inside the saved name reaches the
    // table intact.
    context().app.postStatement = "update 日志 set 内容=:名称 where 编号=:编号";
    // An empty hint falls back to the stock success message, as the second case expects.
    context().app.postMessage = c.hint;
    auto window = open();
    data::Recordset& records = *window->records();
    records.locate("编号", "0002");
    records.edit();
    records.setValue("名称", "O'Brien " + c.message);
    prompter().expectMessage(kCaption, c.message, ui::Icon::Information);
    records.post();
    EXPECT_EQ(db().scalar("select 内容 from 日志").toString(), "O'Brien " + c.message);
  }
}

TEST_P(RecordRules, AFailingPostStatementIsReportedAndTheRecordStaysSaved) {
  context().app.postStatement = "update 没有的表 set 内容=:名称";
  auto window = open();
  data::Recordset& records = *window->records();
  records.edit();
  records.setValue("名称", "传真机");
  // This error carries the application title as its caption, not the usual prompt caption.
  prompter().expectMessage("设备管理", "操作未能完成：数据库报告了错误。", ui::Icon::Error);
  records.post();
  EXPECT_TRUE(prompter().done());
  // The statement's failure neither takes back the saved row nor keeps the record in edit.
  EXPECT_FALSE(data::isEditing(records.state()));
  EXPECT_EQ(db().scalar("select count(*) from 设备 where 名称='传真机'").toInt(), 1);
}

TEST_P(RecordRules, ClearedNumberOfTheFirstRecordIsSavedAsOne) {
  db().exec("delete from 设备");
  dict->addField("设备管理", "编号", {{"AutoAdd", true}});
  auto window = open();
  data::Recordset& records = added(*window);
  // On an empty table the first auto number is 1.
  EXPECT_EQ(records.value("编号").toString(), "1");
  records.setValue("编号", QVariant());
  // Clearing the number before saving gives it back the first number rather than a null.
  records.post();
  EXPECT_EQ(column(*window, "编号"), QStringList{"1"});
}

TEST_P(RecordRules, SkippedSaveAndImportBypassTheChecks) {
  dict->addField("设备管理", "名称", {{"isNull", true}});
  dict->addField("设备管理", "编号", {{"AutoAdd", true}});
  data::Recordset records(db());
  records.setSql("select * from 设备");
  records.open();
  grid::RecordRules rules(db(), prompter(), context().user);
  // The rules are attached straight to a plain record set and read the dictionary entries for 设备管理
  // added above.
  rules.attach(records, {.table = "设备", .appTitle = "设备管理"},
               grid::RecordRules::Dictionary::Read);

  records.edit();
  records.setValue("名称", QVariant());
  rules.skipNextSave();
  records.post();  // cancelled without a word
  EXPECT_EQ(records.state(), data::RecordState::Edit);
  prompter().expectMessage(kCaption, "【名称】字段不能为空,请检查!", ui::Icon::Error);
  records.post();  // the flag holds for one save only
  records.cancel();

  // Importing lets records through without auto numbering, so 编号 starts null and the null 名称
  // passes the required check.
  rules.setMode(grid::RulesMode::Importing);
  records.append();
  EXPECT_TRUE(records.value("编号").isNull());
  records.setValue("编号", "0100");
  records.post();
  EXPECT_EQ(db().scalar("select count(*) from 设备 where 名称 is null").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordRules, test::kLibraryKinds, test::libraryKindName);

}  // namespace
