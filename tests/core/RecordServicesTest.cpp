#include <gtest/gtest.h>

#include "core/library/UserState.h"
#include "core/records/ConditionAssignment.h"
#include "core/records/MaxValue.h"
#include "core/records/RecordQueries.h"
#include "core/records/StatementParams.h"
#include "core/records/ValueTrees.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"
#include "support/LibraryFixture.h"

using namespace qor::core;
using qor::test::DictionaryFixture;

namespace {

class RecordServices : public qor::test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    if (IsSkipped()) return;
    dict = std::make_unique<DictionaryFixture>(*library);
    dict->createTable("设备",
                      {{"编号", "varchar(10)"},
                       {"部门", "varchar(20)"},
                       {"分类", "varchar(10)"},
                       {"状态", "varchar(10)"},
                       {"数量", "integer"}},
                      {{"A001", "财务科", "电脑", "在用", 1},
                       {"A007", "办公室", "电脑", "在用", 2},
                       {"B003", "财务科", "打印机", "维修", 3},
                       {"C'01", "办公室", "打印机", "在用", 4},
                       {"A005", "财务科", QVariant(), QVariant(), 5}});
    dict->addApplication("设备管理", "设备");
    dict->logIn("张三", 2, "财务科");
    dict->openApplication("设备管理");
  }
  qor::data::Connection& db() { return library->connection(); }

  // The tree as indented captions, children under their parents.
  static QStringList captions(const ValueTreeNode& root) {
    QStringList lines;
    std::function<void(const ValueTreeNode&, int)> walk = [&](const ValueTreeNode& node,
                                                              int depth) {
      lines.append(QString(depth * 2, u' ') + node.caption);
      for (const ValueTreeNode& child : node.children) walk(child, depth + 1);
    };
    walk(root, 0);
    return lines;
  }

  std::unique_ptr<DictionaryFixture> dict;
};

TEST_P(RecordServices, MaximumFollowsKeyConditionAndTheDepartmentOfLevelZeroAndOne) {
  UserState user{"张三", 2, "财务科"};
  QString deptField;
  const auto maximum = [&](const QString& keyField, const QString& table, const QString& extra,
                           const QVariant& keyValue) {
    return GetMaxValue(db(), keyField, table, "编号", extra, keyValue, user, deptField);
  };
  EXPECT_EQ(maximum("分类", "设备", "", "电脑"), "A007");
  EXPECT_EQ(maximum("分类", "设备", "部门='财务科'", "电脑"), "A001");
  EXPECT_EQ(maximum("", "设备", "部门='财务科'", QVariant()), "B003");
  EXPECT_EQ(maximum("分类", "设备", "", "扫描仪"), "");

  deptField = "部门";
  EXPECT_EQ(maximum("", "设备", "", QVariant()), "C'01");  // level 2: whole table
  user.level = 1;
  EXPECT_EQ(maximum("", "设备", "", QVariant()), "B003");  // level 1: own department
  user.level = 0;
  user.group = "办公室";
  EXPECT_EQ(maximum("", "设备", "", QVariant()), "C'01");
  deptField.clear();
  user.group = "财务科";
  EXPECT_EQ(maximum("", "设备", "", QVariant()), "C'01");

  EXPECT_THROW(maximum("", "没有的表", "", QVariant()), qor::data::DataError);
  EXPECT_THROW(maximum("没有的字段", "设备", "", "x"), qor::data::DataError);
}

TEST_P(RecordServices, ValuesFieldsAndCounts) {
  int matches = -1;
  EXPECT_FALSE(IsValueFree(db(), "设备", "分类", "电脑", &matches));
  EXPECT_EQ(matches, 2);
  EXPECT_TRUE(IsValueFree(db(), "设备", "编号", "C'02", &matches));
  EXPECT_EQ(matches, 0);

  EXPECT_TRUE(FieldExists(db(), "设备", "部门"));
  EXPECT_FALSE(FieldExists(db(), "设备", "单位"));
  EXPECT_FALSE(FieldExists(db(), "没有的表", "部门"));

  EXPECT_EQ(CountRows(db(), "设备", "编号", ""), 5);
  EXPECT_EQ(CountRows(db(), "设备", "编号", "where 部门=:d", {{"d", "办公室"}}), 2);

  QStringList values{"已有"};
  AddDistinctValues(db(), "设备", "部门", values);
  values.sort();
  EXPECT_EQ(values, (QStringList{"办公室", "已有", "财务科"}));

  std::unique_ptr<qor::data::Recordset> query;
  OpenRecordsWhere(db(), query, "设备", "分类", "打印机");
  ASSERT_TRUE(query);
  EXPECT_EQ(query->recordCount(), 2);
  OpenRecordsWhere(db(), query, "设备", "编号", "C'01");
  EXPECT_EQ(query->recordCount(), 1);
}

TEST_P(RecordServices, PostStatementsAndNumberedTables) {
  QStringList names;
  const QString statement = "update 设备 set 状态=:状态, 数量=:数量2 where 编号=:数量";
  GetParamNames(statement, names);
  EXPECT_EQ(names, (QStringList{"状态", "数量2", "数量"}));
  EXPECT_TRUE(ExecWithParams(db(), statement, names, {"报废", "9", "A001"}));
  EXPECT_EQ(library->connection().scalar("select 数量 from 设备 where 状态='报废'").toInt(), 9);
  EXPECT_FALSE(ExecWithParams(db(), "update 没有的表 set a=:a", {"a"}, {"1"}));

  for (int n : {0, 3, 10}) dict->createTable(QString("统计%1").arg(n), {{"a", "integer"}});
  dict->createTable("统计11", {{"a", "integer"}});
  DropNumberedTables(db(), "统计");
  EXPECT_FALSE(library->connection().tableExists("统计0"));
  EXPECT_FALSE(library->connection().tableExists("统计10"));
  EXPECT_TRUE(library->connection().tableExists("统计11"));
}

TEST_P(RecordServices, NewRecordTakesTheValuesOfItsCondition) {
  qor::data::Recordset records(library->connection());
  records.setSql("select * from 设备");
  records.open();
  records.append();
  AssignFromCondition("分类='A' and [部门]='B' and 状态='C' and 编号='D'", records);
  EXPECT_EQ(records.value("分类").toString(), "A");
  EXPECT_EQ(records.value("部门").toString(), "B");
  EXPECT_EQ(records.value("状态").toString(), "C");
  EXPECT_TRUE(records.value("编号").isNull());  // three parts at most
  records.cancel();

  records.append();
  AssignFromCondition("分类='X' and 单位='Y' and 状态='Z'", records);
  EXPECT_EQ(records.value("分类").toString(), "X");
  EXPECT_TRUE(records.value("状态").isNull());  // an unknown field ends the assignment
  records.cancel();

  records.append();
  AssignFromCondition("[分类]='Brand and Co' AND [部门]='财''务科'", records);
  EXPECT_EQ(records.value("分类").toString(), "Brand and Co");
  EXPECT_EQ(records.value("部门").toString(), "财'务科");
  records.cancel();
}

TEST_P(RecordServices, GroupTreeListsValuesCountsAndListValuesWithoutRecords) {
  dict->addField("设备管理", "状态", {{"IsDefine", 1}, {"Range", "在用\r\n报废\r\n闲置"}});
  ValueTreeSource source{"设备管理", "", "", true};
  const ValueTreeNode tree = BuildGroupTree(db(), source, "设备", "状态", "", "部门");
  EXPECT_EQ(captions(tree), (QStringList{"全部(5)", "  在用(3)", "    办公室(2)", "    财务科(1)",
                                         "  维修(1)", "    财务科(1)", "  报废(0)", "  闲置(0)"}));
  // Images: root 0; data nodes 4, 11 when selected; value-list nodes 0, 3 when selected.
  const auto images = [](const ValueTreeNode& node) {
    return std::pair(node.image, node.selectedImage);
  };
  EXPECT_EQ(images(tree), std::pair(0, 0));
  EXPECT_EQ(images(tree.children[0]), std::pair(4, 11));
  EXPECT_EQ(images(tree.children[0].children[0]), std::pair(4, 11));
  EXPECT_EQ(images(tree.children[2]), std::pair(0, 3));

  // A char column hands its values back padded; a list value with records still shows once.
  dict->createTable("库存", {{"状态", "char(6)"}}, {{"在用"}, {"在用"}});
  EXPECT_EQ(captions(BuildGroupTree(db(), source, "库存", "状态", "", "")),
            (QStringList{"全部(2)", "  在用(2)", "  报废(0)", "  闲置(0)"}));

  source = {"设备管理", "部门='办公室'", "设备分类", false};
  EXPECT_EQ(
      captions(BuildGroupTree(db(), source, "设备", "分类", "状态", "部门")),
      (QStringList{"设备分类", "  打印机", "    办公室", "      在用", "    财务科", "      维修",
                   "  电脑", "    办公室", "      在用", "    财务科", "      在用"}));
}

TEST_P(RecordServices, ValueTreeShowsListLinesOrDistinctValues) {
  const ValueTreeSource source{"设备管理", "部门='财务科'", "", true};
  QStringList found = captions(BuildValueTree(db(), source, "设备", "分类"));
  std::sort(found.begin() + 1, found.end());
  EXPECT_EQ(found, (QStringList{"全部(3)", "  (1)", "  打印机(1)", "  电脑(1)"}));

  dict->addField("设备管理", "分类", {{"IsDefine", 1}, {"Range", "电脑\r\n扫描仪"}});
  EXPECT_EQ(captions(BuildValueTree(db(), source, "设备", "分类")),
            (QStringList{"全部(3)", "  电脑(0)", "  扫描仪(0)"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordServices, qor::test::kLibraryKinds,
                         qor::test::libraryKindName);

TEST(StripCount, TurnsACaptionBackIntoItsValue) {
  EXPECT_EQ(StripCount("设备(旧)(12)", true), "设备");
  EXPECT_EQ(StripCount("电脑(3)", true), "电脑");
  EXPECT_EQ(StripCount("电脑", true), "电脑");
  EXPECT_EQ(StripCount("电脑(3)", false), "电脑(3)");
}

}  // namespace
