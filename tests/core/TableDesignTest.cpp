#include <gtest/gtest.h>

#include <functional>

#include "core/schema/TableDesign.h"
#include "core/schema/TableDesignCheck.h"
#include "core/schema/TableDesigner.h"
#include "core/schema/TypeWords.h"
#include "platform/data/Dialect.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/TableKeys.h"
#include "platform/data/engines/EngineDriver.h"
#include "support/ErrorOf.h"
#include "support/FieldKindPrinter.h"
#include "support/LibraryFixture.h"

using namespace qor;
using namespace qor::core;
using data::DataErrorKind;
using data::FieldKind;

namespace {

FieldDesign field(const QString& name, const QString& typeWord, int width = 0) {
  return {name, typeWord, width, false, false};
}

FieldDesign keyField(const QString& name, const QString& typeWord, int width = 0) {
  return {name, typeWord, width, true, true};
}

// A design every check accepts; the cases below each spoil one thing of it.
TableDesign goodDesign() {
  return {"人员名单",
          {keyField("编号", "字符", 10), field("姓名", "字符", 20), field("年龄", "整数")}};
}

}  // namespace

TEST(TableDesignCheck, AcceptsAGoodDesignAndRefusesEachFaultWithItsMessage) {
  EXPECT_EQ(newTableProblem(goodDesign(), {"设备管理", "usys_dict"}), "");

  struct Case {
    const char* what;
    std::function<void(TableDesign&)> spoil;
    QString message;
  };
  const QString longName = QString(22, QChar(u'名'));  // 66 bytes of UTF-8
  const Case cases[] = {
      {"empty table name", [](TableDesign& d) { d.tableName = ""; }, "数据表名称不能为空!"},
      {"blank table name", [](TableDesign& d) { d.tableName = "  "; }, "数据表名称不能为空!"},
      {"system prefix in any case", [](TableDesign& d) { d.tableName = "USYS_名单"; },
       "数据表名称不能以usys_开头，这样的名称留给系统表!"},
      {"existing table in another case", [](TableDesign& d) { d.tableName = "设备管理"; },
       "数据表「设备管理」已经存在!"},
      {"spaces at the ends", [](TableDesign& d) { d.tableName = " 名单"; },
       "数据表名称「 名单」前后不能有空格!"},
      {"control character", [](TableDesign& d) { d.tableName = "名\t单"; },
       "数据表名称不能含有回车、制表符等控制字符!"},
      {"quote", [](TableDesign& d) { d.tableName = "名'单"; },
       "数据表名称「名'单」含有不能使用的字符 ' (引号、括号、逗号和分号都不能使用)!"},
      {"bracket", [](TableDesign& d) { d.tableName = "名单]"; },
       "数据表名称「名单]」含有不能使用的字符 ] (引号、括号、逗号和分号都不能使用)!"},
      {"over-long table name", [&](TableDesign& d) { d.tableName = longName; },
       "数据表名称「" + longName + "」太长：最多63个字节，一个汉字占3个字节!"},
      {"name SQLite keeps", [](TableDesign& d) { d.tableName = "SQLite_名单"; },
       "数据表名称不能以sqlite_开头，这样的名称留给数据库引擎!"},
      {"column PostgreSQL keeps", [](TableDesign& d) { d.fields[1].name = "XMin"; },
       "字段名称「XMin」是数据库引擎的系统列名，不能使用!"},
      {"no fields", [](TableDesign& d) { d.fields.clear(); }, "请至少定义一个字段!"},
      {"empty field name", [](TableDesign& d) { d.fields[2].name = ""; },
       "第3行的字段名称不能为空!"},
      {"comma in a field name", [](TableDesign& d) { d.fields[1].name = "姓,名"; },
       "字段名称「姓,名」含有不能使用的字符 , (引号、括号、逗号和分号都不能使用)!"},
      {"duplicate field without case",
       [](TableDesign& d) {
         d.fields = {field("Name", "字符", 5), field("NAME", "整数")};
       },
       "字段名称「NAME」重复(不区分大小写)!"},
      {"unknown type word", [](TableDesign& d) { d.fields[2].typeWord = "备注"; },
       "字段「年龄」的类型「备注」无效!"},
      {"character field without width", [](TableDesign& d) { d.fields[1].width = 0; },
       "字符字段「姓名」的宽度必须在1到4000之间!"},
      {"character field too wide", [](TableDesign& d) { d.fields[1].width = 4001; },
       "字符字段「姓名」的宽度必须在1到4000之间!"},
      {"picture as key", [](TableDesign& d) { d.fields.append(keyField("照片", "图片")); },
       "「照片」是图片字段，不能作为关键字!"},
      {"two automatic numbers",
       [](TableDesign& d) {
         d.fields = {field("序号", "自动"), field("流水", "自动")};
       },
       "一个数据表只能有一个自动编号字段!"},
      {"automatic number beside another key",
       [](TableDesign& d) { d.fields.append(field("序号", "自动")); },
       "自动编号字段「序号」已是关键字，「编号」不能再作为关键字!"},
  };
  for (const Case& c : cases) {
    TableDesign design = goodDesign();
    c.spoil(design);
    EXPECT_EQ(newTableProblem(design, {"设备管理"}), c.message) << c.what;
  }
}

TEST(TableDesignCheck, TakesCompositeKeysKeywordsAndTheLongestNameEveryEngineAllows) {
  TableDesign design = goodDesign();
  design.tableName = QString(21, QChar(u'名'));  // 63 bytes
  design.fields = {keyField("年度", "整数"), keyField("select", "字符", 4),
                   field("IsNull", "逻辑")};
  EXPECT_EQ(newTableProblem(design, {}), "");
}

TEST(TableDesignCheck, AddedFieldsMustSuitTheRowsAlreadyThere) {
  const QStringList columns = {"编号", "姓名"};
  struct Case {
    const char* what;
    QList<FieldDesign> fields;
    QString message;
  } const cases[] = {
      {"plain fields", {field("电话", "字符", 20), field("入职", "日期")}, ""},
      {"nothing to add", {}, "请至少增加一个字段!"},
      {"existing column", {field("姓名", "字符", 20)}, "字段名称「姓名」重复(不区分大小写)!"},
      {"unnamed row, counted after the table's own rows",
       {field("电话", "字符", 20), field("", "整数")},
       "第4行的字段名称不能为空!"},
      {"key", {keyField("工号", "整数")}, "新增的字段「工号」不能作为关键字!"},
      {"automatic number", {field("序号", "自动")}, "新增的字段「序号」不能是自动编号字段!"},
      {"required",
       {FieldDesign{"电话", "字符", 20, false, true}},
       "新增的字段「电话」不能设为必填：表中已有的记录没有它的值!"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(addedFieldsProblem("人员名单", c.fields, columns), c.message) << c.what;
  EXPECT_EQ(addedFieldsProblem("usys_dict", {field("电话", "字符", 20)}, columns),
            "数据表名称不能以usys_开头，这样的名称留给系统表!");
}

TEST(TableDesignStatement, SqlServerGetsItsOwnQuotesTypesKeyAndAddColumn) {
  const data::Dialect& server = data::dialectOf(data::Engine::SqlServer);
  const TableDesign design{"人员名单",
                           {keyField("年度", "整数"), keyField("编号", "字符", 8),
                            field("在职", "逻辑"), FieldDesign{"简历", "文本", 0, false, true}}};
  EXPECT_EQ(designedTableStatement(design, server),
            "Create Table [人员名单](\n[年度] int NOT NULL,\n[编号] nvarchar(8) NOT NULL,\n"
            "[在职] bit NULL,\n[简历] ntext NOT NULL,\nPRIMARY KEY ([年度],[编号])\n)");
  EXPECT_EQ(designedTableStatement({"流水", {field("序号", "自动")}}, server),
            "Create Table [流水](\n[序号] int IDENTITY(1,1) PRIMARY KEY\n)");
  EXPECT_EQ(server.addColumn("[人员名单]", "[电话] nvarchar(20) NULL"),
            "ALTER TABLE [人员名单] ADD [电话] nvarchar(20) NULL");
}

namespace {

class DesignedTable : public test::LibraryTest {
 protected:
  data::Connection& db() { return library->connection(); }

  QList<data::Field> fieldsOf(const QString& table) {
    const auto records =
        data::openRecordset(db(), "select * from " + db().dialect().quote(table) + " where 1=0");
    QList<data::Field> fields;
    for (int i = 0; i < records->fieldCount(); ++i) fields.append(records->field(i));
    return fields;
  }

  int rowCount(const QString& table) {
    return db().scalar("select count(*) from " + db().dialect().quote(table)).toInt();
  }
};

}  // namespace

TEST_P(DesignedTable, EveryTypeWordIsCreatedAndReadsBackAsItsKind) {
  const bool postgres = GetParam() == test::LibraryFixture::Kind::PostgreSQL;
  struct Expected {
    const char* typeWord;
    FieldKind kind;
  };
  // No engine has a picture type: pictures are large objects, which the grids show as
  // pictures. PostgreSQL keeps money as an exact decimal with four places.
  const Expected expected[] = {
      {"自动", FieldKind::AutoInc},
      {"字符", FieldKind::String},
      {"整数", FieldKind::Integer},
      {"浮点", FieldKind::Float},
      {"货币", postgres ? FieldKind::BCD : FieldKind::Currency},
      {"日期", FieldKind::Date},
      {"时间", FieldKind::Time},
      {"日期时间", FieldKind::DateTime},
      {"逻辑", FieldKind::Boolean},
      {"文本", FieldKind::Memo},
      {"图片", FieldKind::Blob},
  };
  TableDesign design{"全部类型", {}};
  for (const Expected& e : expected)
    design.fields.append(field(QStringLiteral("字段") + e.typeWord, e.typeWord, 12));
  ASSERT_EQ(design.fields.size(), designTypeWords().size());

  createDesignedTable(db(), design);

  const QList<data::Field> fields = fieldsOf("全部类型");
  ASSERT_EQ(fields.size(), design.fields.size());
  for (qsizetype i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].name, design.fields[i].name);
    EXPECT_EQ(fields[i].kind, expected[i].kind) << expected[i].typeWord;
  }
  EXPECT_EQ(fields[1].size, 12);
  EXPECT_EQ(dictionaryTypeWord(fields[1].kind), "字符");
  EXPECT_EQ(db().tableKeys("全部类型").primaryKey, QStringList{"字段自动"});
}

TEST_P(DesignedTable, CurrentFieldsDescribeTheTableInTheDesignersWords) {
  const TableDesign design{
      "人员名单",
      {keyField("年度", "整数"), keyField("工号", "字符", 6), field("姓名", "字符", 20),
       field("照片", "图片"), field("出生日期", "日期")}};
  createDesignedTable(db(), design);
  struct Described {
    QString name, typeWord;
    int width;
    bool key;
  };
  const Described expected[] = {{"年度", "整数", 0, true},
                                {"工号", "字符", 6, true},
                                {"姓名", "字符", 20, false},
                                {"照片", "大对象", 0, false},
                                {"出生日期", "日期", 0, false}};
  const QList<FieldDesign> fields = currentFields(db(), "人员名单");
  ASSERT_EQ(fields.size(), std::size(expected));
  for (qsizetype i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].name, expected[i].name);
    EXPECT_EQ(fields[i].typeWord, expected[i].typeWord) << expected[i].name.toStdString();
    EXPECT_EQ(fields[i].width, expected[i].width) << expected[i].name.toStdString();
    EXPECT_EQ(fields[i].key, expected[i].key) << expected[i].name.toStdString();
  }
}

// The checks let through every character the engines take inside a quoted name; those
// that mean something to the statement text (parameters, wildcards) must stay names.
TEST_P(DesignedTable, NamesWithPunctuationAndKeywordsWork) {
  const QStringList names = {"开始:时间", "比例%", "是否?", "a.b", "select", "金额-元", "备 注"};
  TableDesign design{"年度 报表.2024", {}};
  for (const QString& name : names) design.fields.append(field(name, "字符", 10));
  createDesignedTable(db(), design);
  addDesignedFields(db(), design.tableName, {field("新:字段", "整数")});

  QStringList quoted;
  for (const QString& name : names) quoted.append(db().dialect().quote(name));
  db().exec("insert into " + db().dialect().quote(design.tableName) + " (" + quoted.join(',') +
                ") values (:a, :b, :c, :d, :e, :f, :g)",
            {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}, {"g", "7"}});
  const auto rows =
      data::openRecordset(db(), "select * from " + db().dialect().quote(design.tableName));
  ASSERT_EQ(rows->fieldCount(), names.size() + 1);
  ASSERT_FALSE(rows->eof());
  for (qsizetype i = 0; i < names.size(); ++i)
    EXPECT_EQ(rows->value(rows->field(int(i)).name).toString(), QString::number(i + 1));
}

// Why the checks refuse them on every engine: the engine that keeps the name refuses the
// statement.
TEST_P(DesignedTable, EngineKeptNamesWouldBeRefusedByTheirEngine) {
  const bool postgres = GetParam() == test::LibraryFixture::Kind::PostgreSQL;
  const TableDesign design = postgres ? TableDesign{"名单", {field("xmin", "整数")}}
                                      : TableDesign{"sqlite_名单", {field("姓名", "整数")}};
  EXPECT_NE(newTableProblem(design, {}), "");
  EXPECT_TRUE(
      test::dataErrorOf([&] { db().exec(designedTableStatement(design, db().dialect())); }));
}

TEST_P(DesignedTable, KeyAndRequiredFieldsAreEnforcedByTheEngine) {
  createDesignedTable(db(), {"考勤",
                             {keyField("年度", "整数"), keyField("工号", "字符", 6),
                              FieldDesign{"天数", "整数", 0, false, true}, field("备注", "文本")}});
  EXPECT_EQ(db().tableKeys("考勤").primaryKey, (QStringList{"年度", "工号"}));
  const QString insert =
      "insert into " + db().dialect().quote("考勤") + " values (:Year, :Id, :Days, null)";
  db().exec(insert, {{"Year", 2024}, {"Id", "A1"}, {"Days", 20}});
  db().exec(insert, {{"Year", 2025}, {"Id", "A1"}, {"Days", 21}});
  const auto duplicateKey = test::dataErrorOf([&] {
    db().exec(insert, {{"Year", 2024}, {"Id", "A1"}, {"Days", 3}});
  });
  ASSERT_TRUE(duplicateKey);
  EXPECT_EQ(duplicateKey->kind(), DataErrorKind::Constraint);
  const auto missingRequired = test::dataErrorOf([&] {
    db().exec(insert, {{"Year", 2026}, {"Id", "A1"}, {"Days", QVariant()}});
  });
  ASSERT_TRUE(missingRequired);
  EXPECT_EQ(missingRequired->kind(), DataErrorKind::Constraint);
  EXPECT_EQ(rowCount("考勤"), 2);
}

TEST_P(DesignedTable, RefusedDesignsCreateNothing) {
  const QStringList before = db().tables();
  const struct {
    TableDesign design;
    QString message;
  } refused[] = {
      {{"usys_人员", {field("姓名", "字符", 8)}},
       "数据表名称不能以usys_开头，这样的名称留给系统表!"},
      {{"usys_dict", {field("姓名", "字符", 8)}},
       "数据表名称不能以usys_开头，这样的名称留给系统表!"},
      {{"人员", {field("姓名", "字符", 8), field("姓名", "整数")}},
       "字段名称「姓名」重复(不区分大小写)!"},
  };
  for (const auto& r : refused) {
    const auto error = test::dataErrorOf([&] { createDesignedTable(db(), r.design); });
    ASSERT_TRUE(error) << r.message.toStdString();
    EXPECT_EQ(error->kind(), DataErrorKind::BadInput);
    EXPECT_EQ(error->message(), r.message);
  }
  createDesignedTable(db(), {"人员", {field("姓名", "字符", 8)}});
  EXPECT_EQ(test::errorOf([&] {
              createDesignedTable(db(), {"人员", {field("电话", "字符", 8)}});
            }),
            "数据表「人员」已经存在!");
  EXPECT_EQ(db().tables().size(), before.size() + 1);
}

TEST_P(DesignedTable, AddingFieldsKeepsEveryRow) {
  createDesignedTable(db(), {"人员名单", {field("序号", "自动"), field("姓名", "字符", 10)}});
  const QString insert = "insert into " + db().dialect().quote("人员名单") + " (" +
                         db().dialect().quote("姓名") + ") values (:Name)";
  const QStringList names = {"张三", "李四", "王五"};
  for (const QString& name : names) db().exec(insert, {{"Name", name}});

  addDesignedFields(db(), "人员名单",
                    {field("电话", "字符", 20), field("入职", "日期"), field("在职", "逻辑")});

  const QList<data::Field> fields = fieldsOf("人员名单");
  ASSERT_EQ(fields.size(), 5);
  EXPECT_EQ(fields[2].name, "电话");
  EXPECT_EQ(fields[2].kind, FieldKind::String);
  EXPECT_EQ(fields[3].kind, FieldKind::Date);
  EXPECT_EQ(fields[4].kind, FieldKind::Boolean);
  const auto rows = data::openRecordset(db(), "select * from " + db().dialect().quote("人员名单") +
                                                  " order by " + db().dialect().quote("序号"));
  QStringList kept;
  for (rows->first(); !rows->eof(); rows->next()) {
    kept.append(rows->value("姓名").toString());
    EXPECT_TRUE(rows->value("电话").isNull());
  }
  EXPECT_EQ(kept, names);

  EXPECT_EQ(test::errorOf([&] { addDesignedFields(db(), "人员名单", {keyField("工号", "整数")}); }),
            "新增的字段「工号」不能作为关键字!");
  EXPECT_EQ(test::errorOf([&] { addDesignedFields(db(), "无此表", {field("电话", "字符", 8)}); }),
            "数据表「无此表」不存在!");
  EXPECT_EQ(fieldsOf("人员名单").size(), 5);
}

TEST_P(DesignedTable, RenamingAndDroppingFieldsKeepsTheRowsAndTheDictionaryFollows) {
  createDesignedTable(
      db(),
      {"人员名单", {field("序号", "自动"), field("姓名", "字符", 10), field("备注", "字符", 20)}});
  const auto q = [this](const QString& name) { return db().dialect().quote(name); };
  db().exec("insert into " + q("人员名单") + " (" + q("姓名") + ", " + q("备注") +
            ") values ('张三', 'x')");
  db().exec("insert into " + q("人员名单") + " (" + q("姓名") + ") values ('李四')");
  db().exec(
      "insert into usys_system (AppTitle, FirstTable, Flag) values ('花名册', '人员名单', '1')");
  db().exec("insert into usys_dict (TableName, EField, Cfield) values ('花名册', '姓名', '名字')");
  db().exec("insert into usys_dict (TableName, EField, Cfield) values ('花名册', '备注', '说明')");

  changeDesignedTable(db(), "人员名单",
                      {{{"姓名", "员工姓名"}}, {"备注"}, {field("电话", "字符", 20)}});

  QStringList names;
  for (const data::Field& f : fieldsOf("人员名单")) names << f.name;
  EXPECT_EQ(names, (QStringList{"序号", "员工姓名", "电话"}));
  const auto rows =
      data::openRecordset(db(), "select * from " + q("人员名单") + " order by " + q("序号"));
  QStringList kept;
  for (rows->first(); !rows->eof(); rows->next()) kept << rows->value("员工姓名").toString();
  EXPECT_EQ(kept, (QStringList{"张三", "李四"}));
  EXPECT_EQ(db().scalar("select Cfield from usys_dict where EField='员工姓名'").toString(), "名字");
  EXPECT_EQ(db().scalar("select count(*) from usys_dict where TableName='花名册'").toInt(), 1);

  struct Case {
    TableChange change;
    QString message;
  };
  const Case refused[] = {
      {{{}, {"序号"}, {}}, "关键字字段「序号」不能删除!"},
      {{{{"电话", "员工姓名"}}, {}, {}}, "字段名称「员工姓名」重复(不区分大小写)!"},
      {{{{"电话", "电'话"}}, {}, {}}, ""},
  };
  for (const Case& c : refused) {
    const QString error = test::errorOf([&] { changeDesignedTable(db(), "人员名单", c.change); });
    if (c.message.isEmpty())
      EXPECT_FALSE(error.isEmpty());  // the name check names the quote
    else
      EXPECT_EQ(error, c.message);
  }
  EXPECT_EQ(fieldsOf("人员名单").size(), 3);  // nothing of a refused change is made
}

INSTANTIATE_TEST_SUITE_P(Engines, DesignedTable, test::kLibraryKinds, test::libraryKindName);
