/*
 * Checks that withPortableParameterNames renames the known named parameters to qp0, qp1 and so on,
 * and returns their values in the new order.
 */
#include <gtest/gtest.h>

#include "platform/data/PortableParameters.h"

using qor::data::withPortableParameterNames;

TEST(PortableParameters, RenamesNamesOutsideQuotesAndKeepsCasts) {
  struct Case {
    QString sql;
    QString expected;
  };
  const qor::data::Params params = {{"数量", 9}, {"数量2", 3}, {"HostTitle", "x"}};
  // Names get numbers in order of first appearance: in the first case :数量2 comes first and becomes
  // qp0, and both :数量 share qp1. Names inside quotes, brackets or backticks are left alone,
  // :hosttitle matches HostTitle, a :: cast is not a name, and an unknown name stays.
  const Case cases[] = {
      {"update t set a=:数量2, b=:数量 where c=:数量", "update t set a=:qp0, b=:qp1 where c=:qp1"},
      {"select ':数量', \"x:数量\", [a:数量], `b:数量` from t where d=:hosttitle",
       "select ':数量', \"x:数量\", [a:数量], `b:数量` from t where d=:qp0"},
      {"select 'it''s :数量' || :数量", "select 'it''s :数量' || :qp0"},
      {"select x::text from t where y=:unknown", "select x::text from t where y=:unknown"},
      {"select :数量", "select :qp0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withPortableParameterNames(c.sql, params).sql, c.expected) << c.sql.toStdString();

  // Each new name is paired with its value: qp0 takes 3 from 数量2 and qp1 takes 9 from 数量.
  const auto portable = withPortableParameterNames("a=:数量2, b=:数量", params);
  ASSERT_EQ(portable.params.size(), 2);
  EXPECT_EQ(portable.params[0], qMakePair(QString("qp0"), QVariant(3)));
  EXPECT_EQ(portable.params[1], qMakePair(QString("qp1"), QVariant(9)));
}
