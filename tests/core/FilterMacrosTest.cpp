/*
 * Checks how filter text expands the UserName and &NOW macros for a given user, and how parameter
 * names are collected from a statement.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/records/FilterMacros.h"
#include "core/records/StatementParams.h"

using namespace qor::core;

TEST(FilterMacros, UserNameMovesToTheEndQuotedAndNowBecomesToday) {
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  // Only "UserName" in that exact case is a macro: it is removed and the quoted name appended at
  // the end. The result for the #&NOW# forms depends on their order, and &NOW without the # marks
  // is left alone.
  const struct {
    QString text, expanded;
  } cases[] = {
      {"录入人=UserName", "录入人='张三'"},
      {"UserName=录入人", "=录入人'张三'"},
      {"username=录入人", "username=录入人"},
      {"日期>#&NOW# and 日期<#&Now#", "日期>#" + today + "# and 日期<#" + today + "#"},
      {"日期<#&Now# and 日期>#&NOW#", "日期<#" + today + "# and 日期>#&NOW#"},
      {"日期=&NOW", "日期=&NOW"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExpandFilterMacros("张三", c.text), c.expanded) << c.text.toStdString();

  // A quote in the user name is doubled inside the quoted value.
  EXPECT_EQ(ExpandFilterMacros("O'Brien", "录入人=UserName"), "录入人='O''Brien'");
}

TEST(StatementParams, NamesRunToTheNextCommaOrWhere) {
  // GetParamNames appends to the list it is given, so "kept" stays first.
  QStringList names{"kept"};
  GetParamNames("update 库存 set 数量=:数量, 金额=:金额 where 编号=:编号", names);
  EXPECT_EQ(names, QStringList({"kept", "数量", "金额", "编号"}));
  names.clear();
  GetParamNames("delete from t", names);
  EXPECT_TRUE(names.isEmpty());
}
