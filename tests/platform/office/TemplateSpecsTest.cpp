#include "platform/office/TemplateSpecs.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QTime>

using namespace qor::office;

TEST(BookmarkSpecs, WriteTheTextTheDateInChineseNumeralsOrAPart) {
  struct Case {
    const char* spec;
    const char* fieldText;
    std::optional<QString> written;
  };
  const Case cases[] = {
      {"姓名", "张三", QStringLiteral("张三 ")},
      {"日期,日期大写", "2006-10-25", QStringLiteral("二〇〇六年十月二十五日")},
      {"日期,日期大写", "2006-05-03", QStringLiteral("二〇〇六年五月三日")},
      {"日期, 日期大写", "2006-05-03 08:30:00", QStringLiteral("二〇〇六年五月三日")},
      {"日期,日期大写", "无日期", std::nullopt},
      {"日期,日期大写", "2006-13-45", std::nullopt},
      {"日期,日期大写", "", std::nullopt},
      {"日期,1,4", "2006-10-25", QStringLiteral("2006")},
      {"日期,6,2", "2006-10-25", QStringLiteral("10")},
      {"日期,6", "2006-10-25", QStringLiteral("10-25 ")},  // length 255 when left out
      {"日期,20,4", "2006-10-25", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    const std::optional<BookmarkSpec> spec = parseBookmarkSpec(QString::fromUtf8(c.spec));
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->name, QString::fromUtf8(c.spec).section(u',', 0, 0));
    EXPECT_EQ(bookmarkText(*spec, QString::fromUtf8(c.fieldText)), c.written);
  }
}

TEST(BookmarkSpecs, UnusableBookmarkTextsAreRefused) {
  for (const char* spec : {"", ",1,4", "日期,一,4", "日期,1,四"}) {
    SCOPED_TRACE(spec);
    EXPECT_FALSE(parseBookmarkSpec(QString::fromUtf8(spec)));
  }
}

TEST(ExcelFieldSpecs, JoinTextsOrMultiplyIntegers) {
  const QVariantHash record{
      {QStringLiteral("编号"), QStringLiteral("BG-0001")},
      {QStringLiteral("名称"), QStringLiteral("打印机")},
      {QStringLiteral("备注"), QString()},
      {QStringLiteral("购置日期"), QDate(2006, 10, 25)},
      {QStringLiteral("登记时间"), QDateTime(QDate(2006, 10, 25), QTime(9, 30))},
      {QStringLiteral("开机时间"), QTime(9, 30)},
      {QStringLiteral("数量"), 3},
      {QStringLiteral("单价"), 12.6},
      {QStringLiteral("件数"), QStringLiteral("4")},
      {QStringLiteral("空值"), QVariant()}};
  const FieldValueOf valueOf = [&](const QString& field) { return record.value(field); };
  struct Case {
    const char* spec;
    QVariant cell;
  };
  const Case cases[] = {
      {"编号,名称", QStringLiteral("BG-0001 打印机")},
      {"备注,名称,备注", QStringLiteral("打印机")},
      {"名称,购置日期", QStringLiteral("打印机 2006-10-25")},
      {"登记时间", QStringLiteral("2006-10-25")},
      {"开机时间", QStringLiteral("09:30:00")},
      {"数量", 3},
      {"单价", 12.6},
      {"数量,单价", QStringLiteral("3 12.6")},
      {"数量*单价", qint64(39)},
      {"数量 * 件数", qint64(12)},
      {"数量*空值", qint64(0)},
      {"数量*名称", QVariant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    const QVariant cell = excelCellValue(parseExcelFieldSpec(QString::fromUtf8(c.spec)), valueOf);
    EXPECT_EQ(cell.typeId(), c.cell.typeId());
    EXPECT_EQ(cell, c.cell);
  }
}
