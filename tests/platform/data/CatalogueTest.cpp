#include <gtest/gtest.h>

#include "RecordsetEngines.h"

namespace qor::test {

namespace {

class Catalogue : public RecordsetEngines {};

TEST_P(Catalogue, ColumnsAreFoundWithoutCaseAndMissingOnesAreNot) {
  createGoods();
  const struct {
    const char* table;
    const char* column;
    bool exists;
  } cases[] = {
      {"goods", "qty", true},     {"GOODS", "Qty", true}, {"Goods", "MADE", true},
      {"goods", "weight", false}, {"goods", "", false},   {"parts", "qty", false},
      {"goods", "goods", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(db.hasColumn(c.table, c.column), c.exists) << c.table << "." << c.column;
  // A missing column is a plain answer: the connection goes on working.
  EXPECT_EQ(db.scalar("select count(*) from goods").toInt(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, Catalogue,
                         ::testing::Values(data::Engine::SQLite, data::Engine::PostgreSQL),
                         engineName);

}  // namespace

}  // namespace qor::test
