/*
 * Exercises FilterExpression on a fixed table of four rows: parsing a filter string, binding its
 * field names to column indexes and matching each row. matchingRows keeps the order the class
 * needs, parse then bind then matches, and lists the indexes of the rows that pass. The other
 * tests compare the exact error messages for syntax errors, which give a character position
 * counted from 1, and for a field name that binding cannot resolve.
 */
#include <gtest/gtest.h>
#include <QDate>
#include <QStringList>
#include <QVariantList>

#include "platform/data/FilterExpression.h"
#include "support/ErrorOf.h"

using qor::data::FilterExpression;
using qor::test::errorOf;

namespace {

// Position in this list is the field index indexOf returns and the order of each row in kRows.
const QStringList kFields = {"名称", "qty", "price", "日期", "备注", "flag", "stamp"};

// The rows mix text, numbers, QDate, QDateTime, bool and nulls (QVariant()) so comparisons across
// types and null handling can be checked; row 1's name holds an apostrophe and row 3's a literal
// '*'.
const QList<QVariantList> kRows = {
    {"北京分公司", 5, 12.5, QDate(2006, 3, 4), "ok", true,
     QDateTime(QDate(2006, 3, 4), QTime(10, 0))},
    {"上海O'Brien", 10, 0.5, QDate(2006, 3, 5), QVariant(), false, QVariant()},
    {"beijing", 0, QVariant(), QVariant(), "", true, QVariant()},
    {"北京*", 12, 100.0, QDate(2007, 1, 1), "Note", false, QVariant()},
};

// Names are matched without case; -1 marks a name not in kFields, which the last test expects bind
// to turn into a field-not-found error.
int indexOf(const QString& name) {
  for (int i = 0; i < kFields.size(); ++i)
    if (kFields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The lambda hands matches the value of the current row at the column index bind fixed.
QList<int> matchingRows(const QString& text) {
  FilterExpression filter = FilterExpression::parse(text);
  filter.bind(indexOf);
  QList<int> rows;
  for (int row = 0; row < kRows.size(); ++row)
    if (filter.matches([&](int field) { return kRows[row][field]; })) rows.append(row);
  return rows;
}

}  // namespace

// Each case lists the indexes into kRows expected to pass. 'qty = 5 or qty = 10 and flag = 1'
// reads as qty = 5 or (qty = 10 and flag = 1); row 1 has qty 10 but flag false, so only row 0
// passes. 'stamp = #2006-03-04#' passes none, as row 0's stamp carries 10:00.
TEST(FilterExpression, SelectsTheRowsTheLanguageDescribes) {
  const struct {
    const char* filter;
    QList<int> rows;
  } cases[] = {
      {"", {0, 1, 2, 3}},
      // '=' compares text exactly, without case; a '*' after '=' is a plain character
      {"名称 = '北京*'", {3}},
      {"名称 = 'BEIJING'", {2}},
      {"[名称]='上海O''Brien'", {1}},
      // wildcards anywhere in a LIKE pattern
      {"名称 LIKE '北京*'", {0, 3}},
      {"名称 like '%京%'", {0, 3}},
      {"名称 LIKE '*JING'", {2}},
      {"名称 LIKE 'b*j*g'", {2}},
      {"名称 LIKE '北京'", {}},
      // null tests in every spelling; null never satisfies a comparison
      {"price = null", {2}},
      {"price IS NULL", {2}},
      {"price <> Null", {0, 1, 3}},
      {"price is not null", {0, 1, 3}},
      {"[备注] = null or 备注 = ''", {1, 2}},
      {"price < 1", {1}},
      // numbers, also against text values as the find bar writes them
      {"qty > 5", {1, 3}},
      {"qty >= '5'", {0, 1, 3}},
      {"qty <> 5", {1, 2, 3}},
      {"price <= 12.5", {0, 1}},
      {"price > 1e1", {0, 3}},
      {"qty = 'abc'", {}},
      // dates as #date# in both forms and as 'yyyy-mm-dd' text
      {"日期 = #2006-03-04#", {0}},
      {"日期 = #3/5/2006#", {1}},
      {"日期 >= '2006-03-05'", {1, 3}},
      {"日期 < #2007-01-01#", {0, 1}},
      {"stamp = #2006-03-04#", {}},
      {"stamp > #2006-03-04# and stamp < #2006-03-04 10:00:01#", {0}},
      {"flag = 'True'", {0, 2}},
      {"flag = 0", {1, 3}},
      // AND binds tighter than OR; parentheses and names without case
      {"qty = 5 or qty = 10 and flag = 1", {0}},
      {"(qty = 5 or qty = 10) and flag = 0", {1}},
      {"QTY = 12 OR ((名称 LIKE 'bei*')) ", {2, 3}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(matchingRows(QString::fromUtf8(c.filter)), c.rows) << c.filter;
}

// In 'qty 5' the '5' is the fifth character; for 'qty >' the reported 6 lies just past the end,
// where a value was expected.
TEST(FilterExpression, SyntaxErrorsNameThePosition) {
  const struct {
    const char* filter;
    const char* message;
  } cases[] = {
      {"qty >", "第6个字符处条件意外结束，此处应为比较的值"},
      {"qty 5", "第5个字符处应为比较运算符，而不是“5”"},
      {"名称 = '北京", "第6个字符处的文本缺少结束的单引号"},
      {"(qty = 5", "第9个字符处条件意外结束，此处应为右括号“)”"},
      {"qty = 5)", "第8个字符处多余的右括号"},
      {"[名称 = 1", "第1个字符处的字段名缺少右方括号“]”"},
      {"日期 = #2006-13-45#", "第6个字符处的日期“2006-13-45”无效"},
      {"qty = 5 qty = 6", "第9个字符处应为AND 或 OR，而不是“qty”"},
      {"qty > null", "第7个字符处NULL 只能用 =、<> 或 IS 比较"},
      {"qty = 5 and", "第12个字符处条件意外结束，此处应为字段名"},
      {"qty ! 5", "第5个字符处有无法识别的字符“!”"},
      {"名称 LIKE 5", "第9个字符处应为用单引号括起的文本，而不是“5”"},
      {"and qty = 1", "第1个字符处应为字段名，而不是“and”"},
      {"qty = abc", "第7个字符处应为比较的值，而不是“abc”"},
  };
  // Every expected message carries the same prefix, added here once.
  for (const auto& c : cases)
    EXPECT_EQ(errorOf([&] { FilterExpression::parse(QString::fromUtf8(c.filter)); }),
              QStringLiteral("筛选条件错误: ") + QString::fromUtf8(c.message))
        << c.filter;
}

// Parsing succeeds; the error comes from bind, which finds 'qty' but not '单价'.
TEST(FilterExpression, BindingNamesAnUnknownField) {
  EXPECT_EQ(errorOf([] { matchingRows("qty = 1 or 单价 > 2"); }),
            QStringLiteral("筛选条件错误: 找不到字段“单价”"));
}
