#include <gtest/gtest.h>

#include "platform/data/BaseTableDetector.h"

using qor::data::detectBaseTable;

TEST(BaseTableDetector, OnlyPlainSingleTableSelectsAreWritable) {
  const struct {
    const char* sql;
    const char* table;  // "" when read-only
  } cases[] = {
      {"select * from goods", "goods"},
      {"SELECT id, name FROM goods WHERE qty > :least ORDER BY name;", "goods"},
      {"select [设备编号], \"名称\" from [设备 台账] where (a = 1 or b = 'x, y')", "设备 台账"},
      {"select * from goods where id in (select id from other group by id)", "goods"},
      {"select 设备编号 as bh, 名称 from 设备", ""},
      {"select 设备编号 bh from 设备", ""},
      {"select a.id from goods a", ""},
      {"select * from goods g join other o on g.id = o.id", ""},
      {"select * from goods, other", ""},
      {"select count(*) from goods", ""},
      {"select qty * 2 from goods", ""},
      {"select distinct name from goods", ""},
      {"select name from goods group by name", ""},
      {"select name from goods union select name from other", ""},
      {"update goods set qty = 1", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(detectBaseTable(QString::fromUtf8(c.sql)), QString::fromUtf8(c.table)) << c.sql;
}
