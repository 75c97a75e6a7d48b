/*
 * Runs on both engines the checks that a table rule refused by the database comes back as a
 * DataError naming the rule and the column, and that text longer than a column's declared width is
 * refused before anything is written. The fixture table holds one row, A1 with serial S1, so the
 * cases can collide with it. Every refused post is cancelled, and the stored count stays at one.
 */
#include <gtest/gtest.h>

#include "RecordsetEngines.h"
#include "platform/data/DataError.h"
#include "support/ErrorOf.h"

using qor::data::ConstraintRule;
using qor::data::DataErrorKind;
using qor::data::Engine;
using qor::data::RecordState;
using qor::test::dataErrorOf;
using qor::test::RecordsetEngines;

namespace {

// 设备 with a key, a required name, a unique serial number and a remark of 100
// characters, holding one row.
class RecordsetTableRules : public RecordsetEngines {
 protected:
  void SetUp() override {
    RecordsetEngines::SetUp();
    // GTEST_SKIP in the base SetUp only leaves that function, so returning here keeps the table
    // from being created when no PostgreSQL server is configured.
    if (IsSkipped()) return;
    db.exec(
        "create table 设备 (设备编号 varchar(10) primary key, 设备名称 varchar(20) not null, "
        "序列号 varchar(10) unique, 备注 varchar(100))");
    db.exec("insert into 设备 values ('A1', '打印机', 'S1', null)");
    rows = open("select * from 设备");
  }

  int storedRows() { return db.scalar("select count(*) from 设备").toInt(); }

  std::unique_ptr<qor::data::Recordset> rows;
};

TEST_P(RecordsetTableRules, ARefusedRowSaysWhichRuleAndColumnOfTheTable) {
  const struct {
    const char* key;
    const char* name;  // null: left empty
    const char* serial;
    ConstraintRule rule;
    const char* column;
  } cases[] = {
      {"A1", "电脑", nullptr, ConstraintRule::Unique, "设备编号"},
      {"A2", "电脑", "S1", ConstraintRule::Unique, "序列号"},
      {"A3", nullptr, nullptr, ConstraintRule::NotNull, "设备名称"},
  };
  // Cases: a duplicate key A1, a new key with the taken serial S1, and a row with no name; each
  // post must fail as a Constraint naming its column.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    rows->append();
    rows->setValue("设备编号", c.key);
    if (c.name) rows->setValue("设备名称", c.name);
    if (c.serial) rows->setValue("序列号", c.serial);
    const auto error = dataErrorOf([&] { rows->post(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DataErrorKind::Constraint) << error->message().toStdString();
    EXPECT_EQ(error->constraint().rule, c.rule);
    EXPECT_EQ(error->constraint().column, c.column);
    // cancel drops the refused new row so the next case starts from a fresh append.
    rows->cancel();
  }
  EXPECT_EQ(storedRows(), 1);
}

// SQLite would keep the long text as it is and PostgreSQL refuses it in English; both are
// refused before anything is written, naming the field.
TEST_P(RecordsetTableRules, TextLongerThanItsDeclaredWidthIsRefusedBeforeWriting) {
  // 2000 characters against a declared width of 100; the expected message reports both numbers.
  const QString tooLong(2000, u'长');
  const auto expectRefused = [&](const char* step) {
    SCOPED_TRACE(step);
    const auto error = dataErrorOf([&] { rows->post(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DataErrorKind::TooLong);
    EXPECT_EQ(error->message(),
              "【备注】字段内容太长: 最多可输入100个字符, 现在是2000个字符,请检查!");
    EXPECT_TRUE(qor::data::isEditing(rows->state())) << "the typed values stay";
    rows->cancel();
  };
  rows->append();
  rows->setValue("设备编号", "A2");
  rows->setValue("设备名称", "电脑");
  rows->setValue("备注", tooLong);
  expectRefused("a new row");
  // The same check applies to an update of the stored row A1.
  rows->first();
  rows->edit();
  rows->setValue("备注", tooLong);
  expectRefused("an edited row");
  EXPECT_EQ(storedRows(), 1);
  EXPECT_TRUE(db.scalar("select 备注 from 设备").isNull());

  rows->first();
  rows->edit();
  // Exactly 100 characters is the boundary case and must be stored in full.
  rows->setValue("备注", QString(100, u'长'));
  rows->post();
  EXPECT_EQ(db.scalar("select 备注 from 设备").toString().size(), 100)
      << "the declared width itself fits";
}

// Instantiates each test for SQLite and PostgreSQL, naming each instance by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, RecordsetTableRules,
                         ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         qor::test::engineName);

}  // namespace
