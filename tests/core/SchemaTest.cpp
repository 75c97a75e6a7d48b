#include <gtest/gtest.h>

#include "core/schema/CreationScript.h"
#include "core/schema/CreationScriptError.h"
#include "core/schema/SystemTableCreator.h"
#include "core/schema/SystemTables.h"
#include "core/schema/TableLayout.h"
#include "core/schema/TableRepair.h"
#include "core/schema/TableStatement.h"
#include "platform/data/Dialect.h"
#include "platform/data/engines/EngineDriver.h"
#include "support/LibraryFixture.h"

using namespace qor;
using namespace qor::core;
using qor::test::LibraryFixture;

namespace {

QStringList lowered(const QStringList& names) {
  QStringList result;
  for (const QString& name : names) result.append(name.toLower());
  return result;
}

QStringList columnNames(const TableLayout& table) {
  QStringList names;
  for (const ColumnLayout& column : table.columns) names.append(column.name);
  return names;
}

// The columns of a table named without case (the engine's own spelling is looked up).
QStringList columnsOf(const data::Connection& connection, const QString& table) {
  for (const QString& name : connection.tables())
    if (name.compare(table, Qt::CaseInsensitive) == 0) return lowered(connection.columns(name));
  return {};
}

int rowCount(data::Connection& connection, const QString& table) {
  return connection.scalar("select count(*) from " + connection.dialect().quote(table)).toInt();
}

}  // namespace

TEST(SystemTables, MetadataTablesAreRecognisedInAnyCase) {
  struct Case {
    const char* name;
    bool system;
  } cases[] = {
      {"usys_orderlist", true}, {"USYS_LOG", true},  {"usys_users", true}, {"Usys_DispList", true},
      {"usys_logs", false},     {"设备管理", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(isSystemTable(c.name), c.system) << c.name;
  // Every table the creation script makes is hidden from the lists of the user's tables.
  QStringList created;
  for (const TableLayout& table : creationScriptTables()) created.append(table.name.toUpper());
  EXPECT_EQ(withoutSystemTables(created), QStringList());
  EXPECT_EQ(withoutSystemTables({"设备管理", "USYS_SETUP", "usys_orderlist", "人员"}),
            QStringList({"设备管理", "人员"}));
}

TEST(CreationScript, BuildsEighteenTablesWithDisplistBeforeDict) {
  QStringList order;
  for (const TableLayout& table : creationScriptTables()) order.append(table.name);
  EXPECT_EQ(order, QStringList({"usys_system", "usys_Users", "usys_displist", "usys_dict",
                                "usys_dotab", "usys_dotab1", "usys_dispfield", "usys_xlstab",
                                "usys_xlstab1", "usys_mastdetail", "usys_usergroup", "usys_log",
                                "usys_online", "usys_inform", "usys_inform1", "usys_download",
                                "usys_setup", "usys_everyday"}));
}

TEST(CreationScript, SqlServerTextKeepsTheServerTypesAndBracketsNames) {
  const QString sql = createTableStatement(*creationScriptTable("usys_dict"),
                                           data::dialectOf(data::Engine::SqlServer));
  EXPECT_TRUE(sql.startsWith("Create Table [usys_dict](\n[id] int IDENTITY(1,1) PRIMARY KEY,\n"))
      << sql.toStdString();
  EXPECT_TRUE(sql.contains("\n[IsNull] bit NULL,\n"));
  EXPECT_TRUE(sql.endsWith("\n[IntervalDay] integer NULL\n)"));
}

class FreshLibrary : public test::LibraryTest {};

TEST_P(FreshLibrary, HoldsOnlyTheAdminUserAndEmptyMetadataTables) {
  data::Connection& connection = library->connection();
  for (const TableLayout& table : creationScriptTables()) {
    ASSERT_TRUE(connection.tableExists(table.name)) << table.name.toStdString();
    EXPECT_EQ(columnsOf(connection, table.name), lowered(columnNames(table)))
        << table.name.toStdString();
    EXPECT_EQ(rowCount(connection, table.name), table.name == "usys_Users" ? 1 : 0)
        << table.name.toStdString();
  }
  EXPECT_FALSE(connection.tableExists("usys_orderlist"));
  const QString admin = "select %1 from usys_Users where uid='admin'";
  EXPECT_EQ(connection.scalar(admin.arg("ulevel")).toString(), "0");
  EXPECT_EQ(connection.scalar(admin.arg("pwd")).toString(), "");
  EXPECT_EQ(connection.scalar(admin.arg("descrip")).toString(), "系统用户");
}

TEST_P(FreshLibrary, KeywordColumnsAndAutoNumbersWork) {
  data::Connection& connection = library->connection();
  const data::Dialect& dialect = connection.dialect();
  const QString isNull = dialect.quote("IsNull");
  connection.exec("insert into usys_dict (EField, " + isNull + ") values (:f, :n)",
                  {{"f", "a"}, {"n", true}});
  connection.exec("insert into usys_dict (EField, " + isNull + ") values (:f, :n)",
                  {{"f", "b"}, {"n", false}});
  EXPECT_EQ(connection.scalar("select EField from usys_dict where " + dialect.flagIsSet(isNull))
                .toString(),
            "a");
  EXPECT_EQ(connection.scalar("select max(id) from usys_dict").toInt(), 2);
  connection.exec("insert into usys_log (应用名称) values ('登录')");
  EXPECT_EQ(connection.scalar("select 编号 from usys_log").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, FreshLibrary, test::kLibraryKinds, test::libraryKindName);

class CreationScriptRun : public ::testing::TestWithParam<LibraryFixture::Kind> {};

TEST_P(CreationScriptRun, StopsAtTheFirstFailingStatementNamesItAndLeavesNothingBehind) {
  LibraryFixture library(GetParam(), LibraryFixture::Tables::None);
  if (!library.available()) GTEST_SKIP() << library.skipReason().toStdString();
  data::Connection& connection = library.connection();
  connection.exec("create table usys_dotab (x integer)");
  try {
    createSystemTables(connection);
    FAIL() << "the script ran over an existing table";
  } catch (const CreationScriptError& error) {
    EXPECT_EQ(error.tableName(), "usys_dotab");
    EXPECT_TRUE(error.statement().startsWith("Create Table "));
    EXPECT_FALSE(error.message().isEmpty());
  }
  // The tables made before usys_dotab, the admin user among them, are rolled back.
  for (const char* table :
       {"usys_system", "usys_Users", "usys_dict", "usys_dotab1", "usys_everyday"})
    EXPECT_FALSE(connection.tableExists(table)) << table;
  EXPECT_EQ(connection.columns("usys_dotab"), QStringList{"x"});
}

INSTANTIATE_TEST_SUITE_P(Engines, CreationScriptRun, test::kLibraryKinds, test::libraryKindName);

class Repair : public test::LibraryTest {};

TEST_P(Repair, RebuildsADroppedTableWithTheRepairColumns) {
  data::Connection& connection = library->connection();
  for (const QString& table : repairableTables()) {
    connection.exec("drop table " + connection.dialect().quote(table));
    ASSERT_FALSE(connection.tableExists(table));
    repairTable(connection, table);
    ASSERT_TRUE(connection.tableExists(table)) << table.toStdString();
    EXPECT_EQ(columnsOf(connection, table), lowered(columnNames(repairLayout(table))))
        << table.toStdString();
  }
  EXPECT_EQ(rowCount(connection, "usys_Users"), 3);
  EXPECT_EQ(connection.scalar("select pwd from usys_Users where uid='guest'").toString(), "\"\"");
  // The rebuilt dictionary lacks exactly the footer, reminder, look-up statement and grid
  // title columns, which the dictionary services then read as unset.
  QStringList lacking = lowered(columnNames(*creationScriptTable("usys_dict")));
  for (const QString& column : columnsOf(connection, "USYS_DICT")) lacking.removeAll(column);
  EXPECT_EQ(lacking, QStringList({"fvtsum", "fvtavg", "fvtcount", "gridtitlecaption", "event",
                                  "fromtablesql", "eventname", "intervalday"}));
  EXPECT_THROW(repairTable(connection, "usys_setup"), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Engines, Repair, test::kLibraryKinds, test::libraryKindName);
