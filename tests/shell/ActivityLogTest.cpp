#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "shell/ActivityLog.h"
#include "support/ErrorOf.h"

namespace {

// The log table is rebuilt only when it is not there: a log the statement cannot write for
// another reason keeps its rows, and the command hears that failure, not the rebuild's.
TEST(ActivityLog, IsRepairedOnlyWhenItsTableIsMissing) {
  qor::test::ShellFixture f;
  f.connection.exec("drop table usys_log");
  qor::shell::writeLogRepairing(f.context, "进入", "设备台账");
  EXPECT_EQ(f.count("select count(*) from usys_log where 类型='进入'"), 1);

  f.connection.exec("drop table usys_log");
  f.connection.exec("create table usys_log(应用名称 varchar(50))");
  f.connection.exec("insert into usys_log values('旧记录')");
  const auto error =
      qor::test::dataErrorOf([&] { qor::shell::writeLogRepairing(f.context, "进入", "设备台账"); });
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->message().contains("类型")) << error->message().toStdString();
  EXPECT_TRUE(error->statement().startsWith("insert into usys_log"))
      << error->statement().toStdString();
  EXPECT_EQ(f.count("select count(*) from usys_log where 应用名称='旧记录'"), 1);
}

}  // namespace
