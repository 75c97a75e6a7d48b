#include <gtest/gtest.h>

#include <QDateTime>

#include "core/dictionary/Captions.h"
#include "core/dictionary/ChoiceList.h"
#include "core/dictionary/DefaultValues.h"
#include "core/dictionary/DisplayMask.h"
#include "core/dictionary/FieldInputRule.h"
#include "core/library/AppContext.h"
#include "core/records/AutoFieldValue.h"
#include "core/schema/TypeWords.h"
#include "platform/data/Field.h"
#include "platform/data/FieldKind.h"

using namespace qor::core;
using qor::data::FieldKind;

TEST(DictionaryModel, CaptionAndGridTitleFallBackToTheFieldName) {
  EXPECT_EQ(fieldCaption(" 名称 ", "mc"), " 名称 ");
  EXPECT_EQ(fieldCaption("  ", "mc"), "mc");
  EXPECT_EQ(gridTitle(" 设备|名称 ", "名称", "mc"), "设备|名称");
  EXPECT_EQ(gridTitle("  ", " 名称 ", "mc"), "名称");
  EXPECT_EQ(gridTitle("", "", " mc "), "mc");
}

TEST(DictionaryModel, LookupConditionIsTheWherePartOfFromTableSql) {
  EXPECT_EQ(lookupCondition("select a,b from T where a>1 Order by b"), "where a>1");
  EXPECT_EQ(lookupCondition("where 性别='男'"), "where 性别='男'");
  EXPECT_EQ(lookupCondition("SELECT * FROM T WHERE a>1"), "");
  EXPECT_EQ(lookupCondition("select * from T where a>1 order by b"), "where a>1 order by b");
  EXPECT_EQ(lookupCondition(""), "");
}

TEST(DictionaryModel, ChoiceListPadsCodesSkipsRepeatsAndLeadsWithThePickGridEntry) {
  const QList<LookupRow> rows = {{"01", "办公室"}, {"02", "财务科"}, {"01", "重复"}};
  EXPECT_EQ(lookupChoiceList(rows, true, 5, true), "列表选择...\r\n01   |办公室\r\n02   |财务科");
  EXPECT_EQ(lookupChoiceList({{"ab", ""}, {"AB", ""}, {"c", ""}}, false, 0, false), "ab\r\nc");
  EXPECT_EQ(lookupChoiceList({}, true, 5, true), "");
  EXPECT_EQ(lookupChoiceList({{"0123456", "长"}}, true, 3, false), "0123456|长");

  qor::data::Field code;
  code.kind = FieldKind::String;
  code.size = 10;
  EXPECT_EQ(codeWidth(code), 11);
  code.kind = FieldKind::Integer;
  EXPECT_EQ(codeWidth(code), 4);
}

TEST(DictionaryModel, RangeAppliesOnlyWhenMinimumIsBelowMaximum) {
  const struct {
    double min, max;
    bool applies;
  } cases[] = {{0, 100, true}, {10, 5, false}, {0, 0, false}, {-5, -1, true}};
  for (const auto& c : cases) {
    FieldInputRule rule;
    rule.setRange(c.min, c.max);
    EXPECT_EQ(rule.hasRange(), c.applies);
    EXPECT_EQ(rule.minValue, c.applies ? c.min : 0);
    EXPECT_EQ(rule.maxValue, c.applies ? c.max : 0);
  }
}

TEST(DictionaryModel, NumberDisplayMasks) {
  const struct {
    const char* format;
    const char* digit;
    const char* mask;  // nullptr: formats stay unchanged
  } cases[] = {
      {"123,456,789", "2", "###,###,###.00"},
      {"123,456,789", "", "###,###,###"},
      {"123,456,789", "0", "###,###,###"},
      {"$123,456,789", "1", "$###,###,###.0"},
      {"123,456,789$", "2", "###,###,###.00$"},
      {"$12,34,56,789", "2", "$##,##,##,###"},
      {"12,34,56,789$", "2", "##,##,##,###.00$"},
      {"￥123,456,789", "3", "￥###,###,###"},
      {"123,456,789￥", "2", "###,###,###.00￥"},
      {"￥12,34,56,789", "2", "￥##,##,##,###"},
      {"12,34,56,789￥", "1", "##,##,##,###.0￥"},
      {" ￥###.## ", "2", "￥###.##"},
      {"12,34,56,789", "2", "12,34,56,789"},
      {"", "3", "#.000"},
      {"", "0", nullptr},
      {"", "", nullptr},
  };
  for (const auto& c : cases) {
    const auto mask = numberDisplayMask(QString::fromUtf8(c.format), c.digit);
    if (c.mask)
      EXPECT_EQ(mask.value_or("<none>"), QString::fromUtf8(c.mask)) << c.format << " " << c.digit;
    else
      EXPECT_FALSE(mask.has_value()) << c.format << " " << c.digit;
  }
  // The editor offers the blank choice first, then only formats that give a mask.
  EXPECT_TRUE(displayFormatSamples().first().isEmpty());
  for (const QString& sample : displayFormatSamples().mid(1))
    EXPECT_TRUE(numberDisplayMask(sample, "2").has_value()) << sample.toStdString();
  EXPECT_TRUE(takesNumberDisplayFormat(FieldKind::Currency));
  EXPECT_FALSE(takesNumberDisplayFormat(FieldKind::AutoInc));
}

TEST(DictionaryModel, TypeWords) {
  EXPECT_EQ(dictionaryTypeWord(FieldKind::FixedChar), "字符");
  EXPECT_EQ(dictionaryTypeWord(FieldKind::Word), "整数");
  EXPECT_EQ(dictionaryTypeWord(FieldKind::DateTime), "日期时间");
  EXPECT_EQ(dictionaryTypeWord(FieldKind::DBaseOle), "OLE对象");
  EXPECT_EQ(dictionaryTypeWord(FieldKind::Largeint), "");
}

TEST(DictionaryModel, DefaultTokens) {
  UserState user;
  user.userName = "张三";
  user.group = "财务科";
  EXPECT_EQ(resolveUserDefault("userid", user), "张三");
  EXPECT_EQ(resolveUserDefault("DEPTID", user), "财务科");
  EXPECT_EQ(resolveUserDefault(" 北京 ", user), "北京");

  const QDateTime now(QDate(2024, 3, 5), QTime(8, 9, 10));
  EXPECT_EQ(newRecordDefault("time", now), QVariant("08:09:10"));
  EXPECT_EQ(newRecordDefault("DateTime", now), QVariant("2024-03-05 08:09:10"));
  EXPECT_EQ(newRecordDefault("YEAR", now), QVariant(2024));
  EXPECT_EQ(newRecordDefault("month", now), QVariant(3));
  EXPECT_EQ(newRecordDefault("Day", now), QVariant(5));
  EXPECT_EQ(newRecordDefault(" 其他 ", now), QVariant("其他"));
}

TEST(DictionaryModel, AutomaticFieldValues) {
  const QDateTime now(QDate(2024, 3, 5), QTime(8, 9, 10));
  EXPECT_EQ(autoFieldValue(FieldKind::DateTime, "", now),
            QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
  EXPECT_EQ(autoFieldValue(FieldKind::Date, "", now), QVariant(QDate(2024, 3, 5)));
  EXPECT_EQ(autoFieldValue(FieldKind::Time, "", now), QVariant(QTime(8, 9, 10)));
  EXPECT_EQ(autoFieldValue(FieldKind::String, "", now), QVariant("1"));
  EXPECT_EQ(autoFieldValue(FieldKind::String, "A009", now), QVariant("A010"));
}
