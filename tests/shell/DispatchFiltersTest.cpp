/*
 * Runs once per library kind and checks what opening an application derives from its usys_system
 * settings and the logged-in user. The derived values are the base filter handed to the grid, the
 * statistics filter, the department field, and the grouping lines written to the ini file. Each
 * filter string is also checked against the demo rows of 设备管理 through a Recordset's filter, so the
 * string the dispatcher builds is shown to work as a record filter.
 */
#include <gtest/gtest.h>

#include "DispatchFixture.h"
#include "core/library/AppContext.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"

using qor::test::DispatchEngineTest;

namespace {

class DispatchFilters : public DispatchEngineTest {
 protected:
  void SetUp() override {
    DispatchEngineTest::SetUp();
    // The base SetUp skips the test when this library kind is not available; returning keeps SetUp
    // from touching a connection that was never opened.
    if (IsSkipped()) return;
    plugTargets();
    // usys_system gets a DeptidName column so that applications can name a department field;
    // LibraryWithoutDepartmentColumnOpens rebuilds the table without it.
    f.connection.exec("alter table usys_system add DeptidName varchar(40)");
  }
  // The rows of 设备管理 the filter leaves, by 编号, as the grid's record filter sees them.
  QStringList filteredDevices(const QString& filter) {
    // Ordered by 编号 so the returned lists compare in order; the filter goes through the Recordset,
    // not SQL, as the grid applies it.
    auto devices = qor::data::openRecordset(f.connection, "select * from 设备管理 order by 编号");
    devices->setFilter(filter);
    devices->setFiltered(true);
    QStringList numbers;
    for (devices->first(); !devices->eof(); devices->next())
      numbers.append(devices->value("编号").toString());
    return numbers;
  }
  const qor::core::CurrentApp& app() const { return f.context.app; }
};

TEST_P(DispatchFilters, OwnRecordsFilterRestrictsOnlyOrdinaryUsers) {
  // sFilter "USERID=UserName" turns into a condition on the logged-in user only at level 3, and
  // levels 0 to 2 get no base filter. Of the four demo devices, 1 and 3 are 张三's.
  addApplication("设备管理", "1", "设备管理", {{"sFilter", "USERID=UserName"}});
  const struct {
    int level;
    QString baseFilter;
    QStringList devices;
  } cases[] = {{0, "", {"1", "2", "3", "4"}},
               {1, "", {"1", "2", "3", "4"}},
               {2, "", {"1", "2", "3", "4"}},
               {3, "USERID='张三'", {"1", "3"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    logIn("张三", c.level);
    // Cleared on each pass so opened[0] is this open's request.
    opened.clear();
    opener->openByTitle("设备管理", "1");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].request.baseFilter, c.baseFilter);
    EXPECT_EQ(app().baseFilter, c.baseFilter);
    EXPECT_EQ(filteredDevices(opened[0].request.baseFilter), c.devices);
  }
}

// For 设备管理, level 2 gets the department condition alone and level 3 gets it joined to the
// own-records condition with "and"; levels 0 and 1 get neither. 人员 gets no statistics filter at
// level 2, though deptField is still 部门 for every case.
TEST_P(DispatchFilters, DepartmentConditionNeedsTheColumnInTheMainTable) {
  addApplication("设备管理", "1", "设备管理",
                 {{"DeptidName", "部门"}, {"sFilter", "USERID=UserName"}});
  addApplication("人员", "1", "人员", {{"DeptidName", "部门"}});
  const struct {
    QString title;
    int level;
    QString statFilter;
  } cases[] = {{"设备管理", 2, "部门='办公室'"},
               {"设备管理", 3, "USERID='张三' and 部门='办公室'"},
               {"设备管理", 1, ""},
               {"设备管理", 0, ""},
               {"人员", 2, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.toStdString() + " level " + std::to_string(c.level));
    logIn("张三", c.level, "办公室");
    opener->openByTitle(c.title, "1");
    EXPECT_EQ(app().statFilter, c.statFilter);
    EXPECT_EQ(app().deptField, "部门");
  }
  logIn("张三", 2, "办公室");
  opener->openByTitle("设备管理", "1");
  EXPECT_EQ(filteredDevices(app().statFilter), QStringList({"1", "2"}));
}

TEST_P(DispatchFilters, GroupNameWithAQuoteFiltersRecordsAndStatements) {
  addApplication("设备管理", "1", "设备管理", {{"DeptidName", "部门"}});
  // The group name's quote is doubled: O'Neil组 becomes '部门='O''Neil组'', and the same string works
  // as a record filter and in a SQL where clause.
  logIn("李四", 2, "O'Neil组");
  opener->openByTitle("设备管理", "1");
  EXPECT_EQ(app().statFilter, "部门='O''Neil组'");
  EXPECT_EQ(filteredDevices(app().statFilter), QStringList({"4"}));
  EXPECT_EQ(f.count("select count(*) from 设备管理 where " + app().statFilter), 1);
}

TEST_P(DispatchFilters, LibraryWithoutDepartmentColumnOpens) {
  // Rebuilds usys_system with only id, AppTitle, Flag and FirstTable, so the DeptidName column
  // added in SetUp is gone.
  f.connection.exec(
      "create table usys_old as select id, AppTitle, Flag, FirstTable from usys_system");
  f.connection.exec("drop table usys_system");
  f.connection.exec("alter table usys_old rename to usys_system");
  addApplication("设备管理", "1", "设备管理");
  logIn("张三", 2, "办公室");
  opener->openByTitle("设备管理", "1");
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(app().statFilter, "");
  EXPECT_EQ(app().deptField, "");
}

TEST_P(DispatchFilters, GroupingLinesGoToTheApplicationsSection) {
  // GroupText lines are split at CRLF; the first three go to ClassField, ClassField1 and
  // ClassField2 in the application's own section. GroupRecn sets ClassDisplay and
  // groupShowsCounts, while GroupCoding makes the first group field the coded one.
  addApplication("设备管理", "1", "设备管理",
                 {{"GroupText", "部门\r\n类别\r\n状态\r\n型号"}, {"GroupRecn", true}});
  addApplication("人员", "1", "人员", {{"GroupText", "部门\r\n类别"}, {"GroupCoding", true}});
  opener->openByTitle("设备管理", "1");
  EXPECT_EQ(f.ini.readString("设备管理", "ClassField"), "部门");
  EXPECT_EQ(f.ini.readString("设备管理", "ClassField1"), "类别");
  EXPECT_EQ(f.ini.readString("设备管理", "ClassField2"), "状态");
  EXPECT_TRUE(f.ini.readBool("设备管理", "ClassDisplay", false));
  EXPECT_TRUE(app().groupShowsCounts);
  EXPECT_EQ(app().codedGroupField, "");

  opener->openByTitle("人员", "1");
  EXPECT_EQ(app().groupFields, QStringList({"部门", "类别"}));
  EXPECT_EQ(app().codedGroupField, "部门");
  // Two lines write no ClassField2.
  EXPECT_FALSE(f.ini.hasKey("人员", "ClassField2"));
}

TEST_P(DispatchFilters, ApplicationWithoutGroupingWritesNoSection) {
  // GroupText of blanks alone counts as no grouping.
  addApplication("设备管理", "1", "设备管理", {{"GroupText", "  "}});
  opener->openByTitle("设备管理", "1");
  EXPECT_FALSE(f.ini.hasSection("设备管理"));
}

// Each test is instantiated for every kind in kLibraryKinds and named by libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, DispatchFilters, qor::test::kLibraryKinds,
                         qor::test::libraryKindName);

}  // namespace
