/*
 * Runs the dictionary services against each library engine over rows in usys_dict and related
 * tables. Each test first gets a library with user 张三 of 财务科 logged in and the application kApp
 * added and opened. It then adds dictionary rows for kApp, for public use or for another
 * application, and checks what each service reads back from them. A later test drops usys_dict to
 * show which services swallow a failed query and which throw.
 */
#include <gtest/gtest.h>

#include "core/dictionary/ApplicationChecks.h"
#include "core/dictionary/CaptionServices.h"
#include "core/dictionary/DictionaryMaintenance.h"
#include "core/dictionary/DisplayFormatServices.h"
#include "core/dictionary/DisplayMask.h"
#include "core/dictionary/FieldDescriptionServices.h"
#include "core/dictionary/FieldInputServices.h"
#include "core/dictionary/FieldListServices.h"
#include "core/dictionary/StatisticsServices.h"
#include "core/library/AppContext.h"
#include "core/schema/TableRepair.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"
#include "support/LibraryFixture.h"

using namespace qor::core;
using qor::test::DictionaryFixture;
using qor::test::LibraryFixture;

namespace {

// An application whose title holds a quote, so every statement that names it must bind it.
const QString kApp = QStringLiteral("设备'管理");

// SetUp order matters: the base fixture makes the library, and only then can the dictionary
// fixture be built on it, log in and open kApp.
class DictionaryServices : public qor::test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // When the base setup skipped the test for an unavailable engine, the body never runs, so dict
    // is left unset.
    if (IsSkipped()) return;
    dict = std::make_unique<DictionaryFixture>(*library);
    // This login is what GetDefaultValues later draws on: "userid" becomes 张三 and "DEPTID" becomes
    // 财务科.
    dict->logIn("张三", 3, "财务科");
    dict->addApplication(kApp, "设备");
    dict->openApplication(kApp);
  }
  AppContext& context() { return dict->context(); }
  qor::data::Connection& db() { return library->connection(); }
  std::unique_ptr<DictionaryFixture> dict;
};

// Only rows with IsNull set count as required. Rows from kApp or public rows qualify, matched on
// the whole field name, and a blank caption falls back to the field name.
TEST_P(DictionaryServices, RequiredFieldsTakePublicRowsByWholeFieldName) {
  dict->addPublicField("备注", {{"IsNull", true}, {"Cfield", "公有说明"}});
  dict->addField(kApp, "编号", {{"IsNull", true}, {"Cfield", "设备编号"}});
  dict->addField(kApp, "名称", {{"IsNull", true}, {"Cfield", "  "}});
  dict->addField(kApp, "型号", {{"IsNull", false}});
  dict->addField(kApp, "价格", {});
  dict->addField("别的应用", "数量", {{"IsNull", true}});
  dict->addField(QStringLiteral(""), "说明", {{"IsNull", true}});  // an empty title is public too
  // Exactly one row has an empty table name, the one for the empty title. The addPublicField row
  // is not counted here, yet 备注 still comes back below, so both forms are read as public.
  ASSERT_EQ(
      library->connection().scalar("select count(*) from usys_dict where tablename=''").toInt(), 1);

  const RequiredFields required = GetRequiredFields(db(), kApp, "编号,名称,型号,价格,数量,备注");
  // fields and captions are parallel lists, so the map is built by index.
  ASSERT_EQ(required.fields.size(), required.captions.size());
  QMap<QString, QString> captionOf;
  for (int i = 0; i < required.fields.size(); ++i)
    captionOf[required.fields[i]] = required.captions[i];
  // 名称's caption of blanks becomes the field name. 型号 (IsNull false), 价格 (unset) and 数量 (another
  // application's row) are left out.
  EXPECT_EQ(captionOf,
            (QMap<QString, QString>{{"编号", "设备编号"}, {"名称", "名称"}, {"备注", "公有说明"}}));

  // 备注1 does not match the public 备注 because names are compared whole. 说明, from the empty-title
  // row, is required for any application.
  EXPECT_EQ(GetRequiredFields(db(), "别的应用", "数量,备注1,说明").fields,
            (QStringList{"数量", "说明"}));
  EXPECT_TRUE(GetRequiredFields(db(), kApp, "").fields.isEmpty());
}

TEST_P(DictionaryServices, CaptionsFallBackToTheFieldName) {
  dict->addField(kApp, "mc", {{"Cfield", " 名称 "}, {"GridTitleCaption", " 设备|名称 "}});
  dict->addField(kApp, "bh", {{"Cfield", "   "}});
  dict->addPublicField("bz", {{"Cfield", "备注"}});

  // GetFieldCaption returns Cfield as stored, blanks included. A caption of only blanks falls back
  // to the name, and public rows are never used.
  EXPECT_EQ(GetFieldCaption(db(), LibraryKind::Resource, kApp, "mc"), " 名称 ");
  EXPECT_EQ(GetFieldCaption(db(), LibraryKind::Resource, kApp, "MC"),
            " 名称 ");  // field names ignore case
  EXPECT_EQ(GetFieldCaption(db(), LibraryKind::Resource, kApp, "bh"), "bh");
  EXPECT_EQ(GetFieldCaption(db(), LibraryKind::Resource, kApp, "bz"),
            "bz");  // public rows never caption
  // The grid title is trimmed, while GetCaptionMap trims captions, keeps a blank one as "" and
  // holds no public row.
  EXPECT_EQ(GetGridTitle(db(), kApp, "mc"), "设备|名称");
  EXPECT_EQ(GetGridTitle(db(), kApp, "bh"), "bh");
  EXPECT_EQ(GetCaptionMap(db(), kApp), (CaptionMap{{"mc", "名称"}, {"bh", ""}}));

  // With the table gone, the Bare kind never queries and answers the field name or nothing. The
  // Resource kind swallows the error and returns "". GetGridTitle and GetUniqueFields throw
  // DataError, and AppHasStatFields and IsDocFileField answer false.
  library->connection().exec("drop table usys_dict");
  EXPECT_EQ(GetFieldCaption(db(), LibraryKind::Bare, kApp, "mc"), "mc");
  EXPECT_TRUE(GetStatFields(db(), LibraryKind::Bare, kApp).fields.isEmpty());
  EXPECT_EQ(GetFieldCaption(db(), LibraryKind::Resource, kApp, "mc"),
            "");  // the failure is swallowed
  EXPECT_THROW(GetGridTitle(db(), kApp, "mc"), qor::data::DataError);
  EXPECT_FALSE(AppHasStatFields(db(), kApp));
  EXPECT_FALSE(IsDocFileField(db(), kApp, "mc"));
  EXPECT_THROW(GetUniqueFields(db(), kApp, "mc"), qor::data::DataError);
}

TEST_P(DictionaryServices, DefaultUniqueAndAutomaticFields) {
  dict->addField(kApp, "录入人", {{"DefaultValue", "userid"}, {"AutoAdd", false}});
  dict->addField(kApp, "部门", {{"DefaultValue", "DEPTID"}, {"isUnique", true}});
  dict->addField(kApp, "城市", {{"DefaultValue", " 北京 "}, {"AutoAdd", true}});
  dict->addField(kApp, "编号", {{"DefaultValue", ""}, {"AutoAdd", true}});
  dict->addPublicField("备注", {{"DefaultValue", "无"}, {"isUnique", true}});
  const QString fields = "录入人,部门,城市,编号,备注";

  // The macros "userid" and "DEPTID" resolve from the logged-in user. " 北京 " is trimmed, the empty
  // default of 编号 is dropped, and the public row's default is included.
  FieldValues defaults = GetDefaultValues(db(), kApp, fields, context().user);
  // The services give no fixed order, so results are sorted before comparing.
  std::sort(defaults.begin(), defaults.end());
  EXPECT_EQ(
      defaults,
      (FieldValues{{"城市", "北京"}, {"备注", "无"}, {"录入人", "张三"}, {"部门", "财务科"}}));

  // isUnique rows count whether they belong to kApp or are public, and only AutoAdd true makes a
  // field automatic.
  QStringList unique = GetUniqueFields(db(), kApp, fields);
  unique.sort();
  EXPECT_EQ(unique, (QStringList{"备注", "部门"}));
  QStringList automatic = GetAutoFields(db(), kApp, fields);
  automatic.sort();
  EXPECT_EQ(automatic, (QStringList{"城市", "编号"}));
  EXPECT_TRUE(GetUniqueFields(db(), kApp, "备注1").isEmpty());
}

// IsDefine picks the kind of input rule these rows give. With 0 the choices come from FromTable
// and FromFieldName (or FromTableSQL), with 1 from the CRLF lines of Range, and with 2 a
// Minvalue/Maxvalue range applies.
TEST_P(DictionaryServices, LookupTablesValueListsAndRanges) {
  dict->createTable("部门表", {{"编码", "varchar(4)"}, {"名称", "varchar(20)"}},
                    {{"02", "财务科"}, {"01", "办公室"}, {"01", "重复"}});
  dict->createTable(
      "人员", {{"姓名", "varchar(10)"}, {"性别", "varchar(2)"}},
      {{"李四", "女"}, {"张三", "男"}, {"王五", "男"}, {"zhang三", "男"}, {"ZHANG三", "男"}});
  dict->createTable("空表", {{"编码", "varchar(4)"}, {"名称", "varchar(20)"}});
  dict->addField(kApp, "部门",
                 {{"IsDefine", 0},
                  {"FromTable", " 部门表 "},
                  {"FromFieldName", "编码, 名称"},
                  {"choosegrid", true},
                  {"ChooseInput", true},
                  {"Radio", true}});
  dict->addField(kApp, "空",
                 {{"IsDefine", 0},
                  {"FromTable", "空表"},
                  {"FromFieldName", "编码,名称"},
                  {"choosegrid", true}});
  dict->addField(kApp, "男职工",
                 {{"IsDefine", 0},
                  {"FromTable", "人员"},
                  {"FromFieldName", "姓名"},
                  {"FromTableSQL", "select 姓名 from 人员 where 性别='男' Order by 姓名"}});
  dict->addField(kApp, "职工", {{"IsDefine", 0}, {"FromTable", "人员"}, {"FromFieldName", "姓名"}});
  dict->addField(
      kApp, "状态",
      {{"IsDefine", 1}, {"Range", " 在用\r\n报废 "}, {"Radio", true}, {"readonly", true}});
  dict->addField(kApp, "价格",
                 {{"IsDefine", 2}, {"Minvalue", 0}, {"Maxvalue", 100}, {"Radio", true}});
  dict->addField(kApp, "数量", {{"IsDefine", 2}, {"Minvalue", 10}, {"Maxvalue", 5}});
  dict->addField(kApp, "重量", {{"IsDefine", 2}, {"Minvalue", 0}, {"Maxvalue", 0}});
  dict->addField(kApp, "坏表",
                 {{"IsDefine", 0}, {"FromTable", "没有的表"}, {"FromFieldName", "a"}});

  const FieldInput department = GetFieldInputRule(db(), kApp, "部门");
  // FromTable is trimmed and the blank after the comma in FromFieldName is tolerated. choosegrid
  // puts a "列表选择..." line first. Each code is blank-padded before "|name", rows are sorted by
  // code, and the repeated code 01 appears once with its first name, 办公室.
  EXPECT_EQ(department.choiceList, "列表选择...\r\n01   |办公室\r\n02   |财务科");
  EXPECT_TRUE(department.fromLookupTable && department.pickGridEntry &&
              department.rule.chooseInput && department.rule.radio);

  const FieldInput empty = GetFieldInputRule(db(), kApp, "空");
  // An empty look-up table gives no list at all, not even the "列表选择..." line, yet still counts as
  // a look-up.
  EXPECT_EQ(empty.choiceList, "");
  EXPECT_TRUE(empty.fromLookupTable);

  // Ordered by code point on both engines; a repeat in another letter case is skipped.
  EXPECT_EQ(GetFieldInputRule(db(), kApp, "男职工").choiceList, "ZHANG三\r\n张三\r\n王五");
  EXPECT_EQ(GetFieldInputRule(db(), kApp, "职工").choiceList, "ZHANG三\r\n张三\r\n李四\r\n王五");

  const FieldInput state = GetFieldInputRule(db(), kApp, "状态");
  // Range is trimmed and split on CRLF. Radio and readonly carry over for a value list, which is
  // not a look-up table.
  EXPECT_EQ(state.choiceList, "在用\r\n报废");
  EXPECT_TRUE(state.rule.radio && state.readOnly && !state.fromLookupTable);

  const FieldInput price = GetFieldInputRule(db(), kApp, "价格");
  EXPECT_EQ(price.rule.minValue, 0);
  EXPECT_EQ(price.rule.maxValue, 100);
  // Radio is kept for IsDefine 0 and 1 but read as false for a range rule.
  EXPECT_FALSE(price.rule.radio);
  // A minimum above the maximum (10 > 5), both bounds zero, or no row at all give no range.
  for (const char* noRange : {"数量", "重量", "没有的字段"})
    EXPECT_FALSE(GetFieldInputRule(db(), kApp, noRange).rule.hasRange()) << noRange;

  // A FromTable that does not exist yields no list and is not reported as a look-up.
  const FieldInput broken = GetFieldInputRule(db(), kApp, "坏表");
  EXPECT_TRUE(broken.choiceList.isEmpty());
  EXPECT_FALSE(broken.fromLookupTable);
}

TEST_P(DictionaryServices, SingleFieldFacts) {
  // 状态 gets two rows, so the single-field services below show which row they read.
  dict->addField(kApp, "状态", {{"IsDefine", 1}, {"Range", " 在用\r\n报废 "}, {"DocFile", true}});
  dict->addField(kApp, "状态", {{"IsDefine", 1}, {"Range", "甲 "}});
  dict->addField(kApp, "部门",
                 {{"IsDefine", 0},
                  {"FromTable", "部门表"},
                  {"FromFieldName", "编码,名称"},
                  {"FromTableSQL", "where 1=1"}});

  // GetValueList reads only the first row's Range, trimmed. GetValueListLines joins every row's
  // lines, each trimmed.
  EXPECT_EQ(GetValueList(db(), kApp, "状态"), "在用\r\n报废");
  EXPECT_EQ(GetValueListLines(db(), kApp, "状态"), "在用\r\n报废\r\n甲");
  const LookupSource source = GetLookupSource(db(), kApp, "部门");
  EXPECT_EQ(source.fromTable, "部门表");
  EXPECT_EQ(source.fromFieldName, "编码,名称");
  EXPECT_EQ(source.fromTableSql.trimmed(), "where 1=1");  // char(255): padded on some engines
  // A value-list field has no look-up source.
  EXPECT_TRUE(GetLookupSource(db(), kApp, "状态").fromTable.isEmpty());
  // DocFile is set only on the first 状态 row, yet the field counts as a document field.
  EXPECT_TRUE(IsDocFileField(db(), kApp, "状态"));
  EXPECT_FALSE(IsDocFileField(db(), kApp, "部门"));
  // A field counts as described when it has any dictionary row.
  EXPECT_TRUE(IsFieldDescribed(db(), kApp, "部门"));
  EXPECT_FALSE(IsFieldDescribed(db(), kApp, "价格"));
  EXPECT_TRUE(AppHasDictionary(db(), kApp));
  EXPECT_FALSE(AppHasDictionary(db(), "别的应用"));
  // Value lists come from IsDefine 1 rows and code tables from IsDefine 0 rows.
  EXPECT_TRUE(AppHasValueLists(db(), kApp));
  EXPECT_TRUE(AppHasCodeTables(db(), kApp));
}

TEST_P(DictionaryServices, StatisticsAndFooters) {
  dict->addField(kApp, "价格", {{"fvtSum", true}, {"fvtAvg", true}, {"Cfield", "单价"}});
  dict->addField(kApp, "数量", {{"fvtSum", true}, {"CountFlag", true}, {"Cfield", "件数"}});
  dict->addField(kApp, "出生日期", {{"CountFlag", true}, {"Type", "日期时间"}, {"Range", "0-20"}});
  dict->addField(kApp, "购置日期", {{"CountFlag", true}, {"Type", "日期时间"}, {"Range", ""}});
  dict->addField("别的应用", "编号", {{"fvtCount", true}, {"CountFlag", true}});

  EXPECT_TRUE(AppHasStatFields(db(), kApp));
  const FooterKinds kinds = GetFooterKinds(db(), kApp);
  // hasCount stays false even though 别的应用 sets fvtCount: footer kinds are scoped to the
  // application.
  EXPECT_TRUE(kinds.hasSum && kinds.hasAvg && !kinds.hasCount);
  const FooterFields footers = GetFooterFields(db(), kApp);
  EXPECT_EQ(QSet<QString>(footers.sum.begin(), footers.sum.end()), (QSet<QString>{"价格", "数量"}));
  EXPECT_EQ(footers.avg, QStringList{"价格"});
  EXPECT_TRUE(footers.count.isEmpty());
  const StatFields stats = GetStatFields(db(), LibraryKind::Resource, kApp);
  // The three statistics fields are the CountFlag rows 数量, 出生日期 and 购置日期. Captions run parallel to
  // them.
  EXPECT_EQ(stats.fields.size(), 3);
  EXPECT_EQ(stats.captions.at(stats.fields.indexOf("数量")), "件数");
  // Only a date-time CountFlag field with a non-empty Range is a date statistic, so 购置日期 drops
  // out.
  EXPECT_EQ(GetDateStatFields(db(), kApp), QStringList{"出生日期"});
  EXPECT_FALSE(AppHasStatFields(db(), "没有的应用"));
  EXPECT_FALSE(AppHasValueLists(db(), "别的应用"));
  // kApp has no IsDefine 0 row here, so it has no code tables.
  EXPECT_FALSE(AppHasCodeTables(db(), kApp));
}

TEST_P(DictionaryServices, DisplayFormatsGoToNumericFieldsWithARow) {
  dict->createTable("设备", {{"名称", "varchar(20)"},
                             {"价格", "float"},
                             {"数量", "integer"},
                             {"重量", "float"},
                             {"编号", "integer"}});
  dict->addField(kApp, "名称", {{"DisplayFormat", "123,456,789"}, {"Digit", "2"}});
  dict->addField(kApp, "价格", {{"DisplayFormat", " ￥123,456,789 "}, {"Digit", "2"}});
  dict->addField(kApp, "数量", {{"Digit", "3"}});
  dict->addField(kApp, "重量", {{"Digit", "0"}});
  qor::data::Recordset records(library->connection());
  records.setSql("select * from 设备");
  records.open();
  // Preset formats show which fields ApplyDisplayFormats overwrites and which it leaves as they
  // were.
  for (int i = 0; i < records.fieldCount(); ++i) {
    records.field(i).displayFormat = "kept";
    records.field(i).editFormat = "#";
  }

  ApplyDisplayFormats(db(), records, kApp);
  const auto formats = [&](const char* name) {
    const qor::data::Field& field = records.field(records.fieldIndex(name));
    return field.displayFormat + " " + field.editFormat;
  };
  // 名称 is text, so its DisplayFormat is ignored.
  EXPECT_EQ(formats("名称"), "kept #");
  // The trimmed DisplayFormat has its digits turned into '#' and wins over Digit. The edit mask
  // becomes kNumberEditMask.
  EXPECT_EQ(formats("价格"), "￥###,###,### " + kNumberEditMask);
  // Without a DisplayFormat, Digit 3 gives three decimal places.
  EXPECT_EQ(formats("数量"), "#.000 " + kNumberEditMask);
  // Digit 0 sets nothing, and 编号 has no dictionary row at all.
  EXPECT_EQ(formats("重量"), "kept #");
  EXPECT_EQ(formats("编号"), "kept #");

  // A masked price is edited with all its decimals, so posting it unchanged keeps them.
  records.first();
  records.edit();
  records.setValue("价格", 1234.56);
  const int price = records.fieldIndex("价格");
  // Formatting for editing (the true argument) gives the raw value, so 1234.56 keeps both decimals
  // and 0 stays "0".
  EXPECT_EQ(qor::data::formatFieldValue(records.field(price), records.value(price), true),
            "1234.56");
  records.setValue("价格", 0);
  EXPECT_EQ(qor::data::formatFieldValue(records.field(price), records.value(price), true), "0");
  // cancel drops the edit so the table keeps its row unchanged.
  records.cancel();
}

TEST_P(DictionaryServices, ApplicationChecks) {
  // Reminder fields are rows with Event set, in any application.
  EXPECT_FALSE(HasReminderFields(db()));
  dict->addField(kApp, "出生日期", {{"Event", true}, {"EventName", "生日"}});
  EXPECT_TRUE(HasReminderFields(db()));

  // The quote in the title and owner checks that both are bound or escaped.
  const int id = dict->addApplication("人事'档案", "人员", {{"Owner", "O'Neil"}});
  dict->addApplication("库存", "库存", {{"Owner", "O'Neil"}});
  dict->insertRow("usys_mastdetail", {{"ID", id}, {"DetailId", 1}});
  dict->insertRow("usys_mastdetail", {{"ID", id}, {"DetailId", 2}});
  // CountDetails counts usys_mastdetail rows by master ID, so an unknown ID gives 0.
  EXPECT_EQ(CountDetails(db(), id), 2);
  EXPECT_EQ(CountDetails(db(), id + 100), 0);
  // The condition joins AppName='...' terms with " or ", doubling quotes. Its order is not fixed,
  // so it is split and sorted.
  QStringList owned = GetOwnerAppCondition(db(), "O'Neil").split(" or ");
  owned.sort();
  EXPECT_EQ(owned, (QStringList{"AppName='人事''档案'", "AppName='库存'"}));
  EXPECT_EQ(GetOwnerAppCondition(db(), "nobody"), "");

  dict->insertRow(
      "usys_xlstab",
      {{"AppName", kApp}, {"xlsFileName", "设备.xlsx"}, {"Firstrow", 3}, {"sheetname", "Sheet1"}});
  // insertRow assigns tableid itself, so the new id is read back as the maximum.
  const int templateId =
      library->connection().scalar("select max(tableid) from usys_xlstab").toInt();
  const ExcelTemplate found = GetExcelTemplate(db(), kApp, templateId);
  EXPECT_EQ(found.tableId, templateId);
  EXPECT_EQ(found.fileName, "设备.xlsx");
  EXPECT_EQ(found.firstRow, 3);
  EXPECT_EQ(found.sheetName, "Sheet1");
  // An unknown template id gives a template with tableId 0.
  EXPECT_EQ(GetExcelTemplate(db(), kApp, templateId + 1).tableId, 0);
}

TEST_P(DictionaryServices, RenamingAndRegisteringTextFields) {
  dict->addField(kApp, "编号", {});
  // RenameTableNameRefs rewrites the tablename column and RenameAppNameRefs the appname column,
  // both with a quoted new name.
  RenameTableNameRefs(db(), "usys_dict", kApp, "新'名称");
  EXPECT_FALSE(AppHasDictionary(db(), kApp));
  EXPECT_TRUE(AppHasDictionary(db(), "新'名称"));
  dict->insertRow("usys_dotab", {{"AppName", kApp}, {"DotName", "a.docx"}});
  RenameAppNameRefs(db(), "usys_dotab", kApp, "新'名称");
  EXPECT_EQ(library->connection()
                .scalar("select count(*) from usys_dotab where appname=:t", {{"t", "新'名称"}})
                .toInt(),
            1);

  dict->createTable(
      "明细",
      {{"名称", "varchar(20)"}, {"代码", "char(4)"}, {"数量", "integer"}, {"说明", "text"}});
  // Only the varchar and char columns get dictionary rows; integer and text columns do not.
  RegisterTextFields(db(), "明细");
  EXPECT_TRUE(IsFieldDescribed(db(), "明细", "名称"));
  EXPECT_TRUE(IsFieldDescribed(db(), "明细", "代码"));
  EXPECT_FALSE(IsFieldDescribed(db(), "明细", "数量"));
  EXPECT_FALSE(IsFieldDescribed(db(), "明细", "说明"));
  // A registered row carries no input rule, so no choice list.
  EXPECT_EQ(GetFieldInputRule(db(), "明细", "名称").choiceList, "");
}

// The repair statement rebuilds usys_dict without the footer, reminder and look-up
// statement columns: those read as unset, what the table has still counts.
TEST_P(DictionaryServices, ARepairedDictionaryReadsItsMissingColumnsAsUnset) {
  db().exec("drop table usys_dict");
  // repairTable rebuilds the table from its repair statement, without the columns named above.
  repairTable(db(), "usys_dict");
  dict->addField(kApp, "状态", {{"CountFlag", true}, {"IsDefine", 1}, {"Range", "在用"}});
  EXPECT_FALSE(HasReminderFields(db()));
  const FooterKinds kinds = GetFooterKinds(db(), kApp);
  EXPECT_FALSE(kinds.hasSum || kinds.hasAvg || kinds.hasCount);
  EXPECT_TRUE(GetFooterFields(db(), kApp).sum.isEmpty());
  // Although IsDefine 1 and Range are set, the input rule's choice list comes back empty.
  // GetValueList below still reads the Range.
  EXPECT_EQ(GetFieldInputRule(db(), kApp, "状态").choiceList, "");
  // CountFlag survives the repair, so the statistics check still finds the field.
  EXPECT_TRUE(AppHasStatFields(db(), kApp));
  EXPECT_EQ(GetValueList(db(), kApp, "状态"), "在用");
}

// Each test runs once per engine in kLibraryKinds, named by libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, DictionaryServices, qor::test::kLibraryKinds,
                         qor::test::libraryKindName);

}  // namespace
