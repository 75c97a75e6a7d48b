/*
 * Feeds FilterExpression filters of extreme size and shape against three rows of one field and
 * expects either the right rows or a DataError of kind BadInput. The cases pin the limits the
 * messages name: at most 200 levels of parentheses and 1000 comparisons, the 50,000-deep case
 * failing at character 201, the first parenthesis past the limit. A long OR chain of equalities
 * against text is accepted all the same, the case name calling it one set.
 */
#include <gtest/gtest.h>
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/data/DataError.h"
#include "platform/data/FilterExpression.h"

using qor::data::DataError;
using qor::data::DataErrorKind;
using qor::data::FilterExpression;

namespace {

// Three rows of one field "qty": 0, 5 and 10.
const QList<QVariant> kQuantities = {0, 5, 10};

// Every name but 'qty' maps to -1 and so fails at bind; matches ignores the index since there is
// one column.
QList<int> matchingRows(const QString& text) {
  FilterExpression filter = FilterExpression::parse(text);
  filter.bind([](const QString& name) {
    return name.compare(QLatin1String("qty"), Qt::CaseInsensitive) == 0 ? 0 : -1;
  });
  QList<int> rows;
  for (int row = 0; row < kQuantities.size(); ++row)
    if (filter.matches([&](int) { return kQuantities[row]; })) rows.append(row);
  return rows;
}

// Expected for every case past the 1000-comparison limit, however its terms are arranged.
const QString kTooManyClauses = QStringLiteral("筛选条件错误: 比较条件超过1000个，请简化筛选条件");

QString repeated(const char* text, int times) { return QString::fromUtf8(text).repeated(times); }

// Builds 'f0 = 1 and f1 = 1 and ...'; 1000 clauses stay within the limit, so the error the case
// expects comes from binding 'f0'.
QString distinctFields(int count) {
  QStringList clauses;
  for (int i = 0; i < count; ++i) clauses << QStringLiteral("f%1 = 1").arg(i);
  return clauses.join(QLatin1String(" and "));
}

}  // namespace

// Filters come from users and from saved settings: whatever their shape, the outcome is
// either the rows they describe or a filter error, never a crash or a hang.
TEST(FilterExpression, HostileFiltersGiveRowsOrAFilterError) {
  // 150 '(' plus the 7 characters of 'qty = 5' make 157, so the missing ')' is reported at 158,
  // just past the end. 999 copies of 'qty >= 0 and ' plus 'qty > 0' give exactly 1000 comparisons;
  // one more copy is refused.
  const struct {
    const char* name;
    QString filter;
    QString error{};  // empty: the filter is valid and selects `rows`
    QList<int> rows{};
  } cases[] = {
      {"50,000 nested parentheses",
       repeated("(", 50000) + QStringLiteral("qty = 5") + repeated(")", 50000),
       QStringLiteral("筛选条件错误: 第201个字符处括号嵌套超过200层")},
      {"the deepest nesting allowed",
       repeated("(", 200) + QStringLiteral("qty = 5") + repeated(")", 200),
       {},
       {1}},
      {"deep nesting left open", repeated("(", 150) + QStringLiteral("qty = 5"),
       QStringLiteral("筛选条件错误: 第158个字符处条件意外结束，此处应为右括号“)”")},
      {"1,000 AND terms, the most a filter may hold",
       repeated("qty >= 0 and ", 999) + QStringLiteral("qty > 0"),
       {},
       {1, 2}},
      {"1,001 AND terms", repeated("qty >= 0 and ", 1000) + QStringLiteral("qty > 0"),
       kTooManyClauses},
      {"300,000 AND terms", repeated("qty >= 0 and ", 299999) + QStringLiteral("qty > 0"),
       kTooManyClauses},
      {"100,000 OR terms", repeated("qty = 7 or ", 99999) + QStringLiteral("qty = 10"),
       kTooManyClauses},
      {"100,000 text equalities in one OR chain: one set",
       repeated("qty = '7' or ", 99999) + QStringLiteral("qty = '10'"),
       {},
       {2}},
      {"50,000 ANDs inside an OR chain",
       repeated("qty = 7 and qty = 7 or ", 50000) + QStringLiteral("qty = 0"), kTooManyClauses},
      {"50,000 parenthesised ORs in an AND chain",
       repeated("(qty = 5 or qty = 0) and ", 50000) + QStringLiteral("qty <> 0"), kTooManyClauses},
      {"1,000 distinct fields", distinctFields(1000),
       QStringLiteral("筛选条件错误: 找不到字段“f0”")},
      {"100,000 stray closing parentheses", QStringLiteral("qty = 5") + repeated(")", 100000),
       QStringLiteral("筛选条件错误: 第8个字符处多余的右括号")},
      {"a NUL character", QStringLiteral("qty = 5") + QChar(u'\0'),
       QStringLiteral("筛选条件错误: 第8个字符处有无法识别的字符“U+0000”")},
      {"a megabyte of unterminated text", QStringLiteral("qty = '") + repeated("x", 1 << 20),
       QStringLiteral("筛选条件错误: 第7个字符处的文本缺少结束的单引号")},
      {"a number beyond double", QStringLiteral("qty < 1e400"),
       QStringLiteral("筛选条件错误: 第7个字符处的数值“1e400”无效")},
      {"only blanks", QStringLiteral(" \t\n "), {}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    // An empty error marks a valid filter, which must select exactly rows without throwing.
    if (c.error.isEmpty()) {
      EXPECT_EQ(matchingRows(c.filter), c.rows) << c.name;
      continue;
    }
    // A filter that parses and binds is a failure here; a throw of another type escapes the catch
    // and gtest reports it.
    try {
      matchingRows(c.filter);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const DataError& error) {
      EXPECT_EQ(error.message(), c.error) << c.name;
      EXPECT_EQ(error.kind(), DataErrorKind::BadInput) << c.name;
    }
  }
}
