#include <gtest/gtest.h>
#include <QMap>

#include "grid/RecordMatch.h"
#include "grid/ReplaceValue.h"

using namespace qor;
using namespace qor::grid;

namespace {

struct LocateCase {
  const char* record;
  const char* typed;
  bool fuzzy;
  bool prefix;
  bool found;
};

TEST(RecordFindRules, EqualTextAlwaysMatchesAndTheSwitchesChooseHowAPartMatches) {
  const LocateCase cases[] = {
      {"北京路", "北京路", false, false, true},
      {"Beijing Road", "JING", true, true, true},  // fuzzy ignores case
      {"东北京", "北京", true, true, true},        // fuzzy: anywhere in the value
      {"东北京", "北京", false, true, false},      // 前方一致: only at the start
      {"北京路", "北京", false, true, true},
      {"beijing", "Bei", false, true, false},   // 前方一致 keeps case
      {"北京路", "北京", false, false, false},  // neither: the value lies inside the text
      {"北京", "北京路", false, false, true},
      {"", "北京", false, false, false},  // an empty value lies inside nothing
      {"北京", "", true, true, false},    // an empty search finds the empty values
      {"", "", true, true, true},
  };
  for (const LocateCase& c : cases)
    EXPECT_EQ(locateMatches(c.record, c.typed, {c.fuzzy, c.prefix}), c.found)
        << c.record << " / " << c.typed << " fuzzy " << c.fuzzy << " prefix " << c.prefix;
}

struct ReplaceMatchCase {
  const char* record;
  const char* search;
  bool fuzzy;
  Qt::CaseSensitivity caseSensitivity;
  bool found;
};

TEST(ReplaceSearchRules, CaseSensitivityAppliesToEqualityAndContainmentBothWays) {
  const ReplaceMatchCase cases[] = {
      {"Printer", "printer", false, Qt::CaseSensitive, false},
      {"Printer", "printer", false, Qt::CaseInsensitive, true},
      {"HP Printer", "print", true, Qt::CaseSensitive, false},
      {"HP Printer", "print", true, Qt::CaseInsensitive, true},
      {"HP Printer", "Print", false, Qt::CaseSensitive,
       false},  // without fuzzy: the other way round
      {"Print", "HP PRINTER", false, Qt::CaseInsensitive, true},
      {"", "HP", false, Qt::CaseInsensitive, false},
  };
  for (const ReplaceMatchCase& c : cases)
    EXPECT_EQ(replaceMatches(c.record, c.search, {c.fuzzy, c.caseSensitivity}), c.found)
        << c.record << " / " << c.search << " fuzzy " << c.fuzzy;
}

TEST(ReplaceNewValue, OnlyTheFirstOccurrenceChangesAndTheRestKeepsItsCase) {
  EXPECT_EQ(
      replaceFirstOccurrence("Laser PRINTER printer", "printer", "Copier", Qt::CaseInsensitive),
      "Laser Copier printer");
  EXPECT_EQ(replaceFirstOccurrence("Laser PRINTER printer", "printer", "Copier", Qt::CaseSensitive),
            "Laser PRINTER Copier");
  EXPECT_EQ(replaceFirstOccurrence("北京路北京", "北京", "上海", Qt::CaseSensitive), "上海路北京");
  EXPECT_EQ(replaceFirstOccurrence("京", "北京", "上海", Qt::CaseSensitive), "京");
}

struct ExpressionCase {
  const char* expression;
  const char* value;
};

TEST(ReplaceFieldExpression, WorksLeftToRightOnColumnsAndOwnTexts) {
  const QMap<QString, QVariant> columns = {{"单价", 100.0},  {"数量", 3},    {"名称", "打印机"},
                                           {"型号", "HP-1"}, {"编号", "12"}, {"空", QVariant()}};
  const ColumnLookup lookup = [&](const QString& name) -> std::optional<QVariant> {
    if (!columns.contains(name)) return std::nullopt;
    return columns.value(name);
  };
  const ExpressionCase cases[] = {
      {"单价*1.05", "105"},
      {"单价+数量*2", "206"},  // no precedence: (100 + 3) * 2
      {"单价/8", "12.5"},
      {"名称+型号", "打印机HP-1"},  // a column's "-" is its value, not an operator
      {"名称 + 型号", "打印机HP-1"},
      {"名称+数量", "打印机3"},  // a text and a number join
      {"编号+1", "121"},         // a text column stays text even when it reads as a number
      {"3+4", "7"},              // own texts that read as numbers are numbers
      {"名称-打印", "机"},       // removes the first occurrence
      {"单价-数量", "97"},
      {"名称*2", ""},
      {"单价/0", ""},
      {"空*1.05", ""},
      {"型号", "HP-1"},
      {"新值", "新值"},
  };
  for (const ExpressionCase& c : cases)
    EXPECT_EQ(fieldExpressionValue(c.expression, lookup), QString::fromUtf8(c.value))
        << c.expression;
}

}  // namespace
