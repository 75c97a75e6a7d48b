#include <gtest/gtest.h>

#include "core/records/NextCode.h"

using qor::core::NextCode;

TEST(NextCode, FollowsTheCurrentMaximum) {
  const struct {
    const char* value;
    const char* next;
  } cases[] = {
      {"", "1"},
      {"0005", "0006"},
      {"9", "10"},
      {"0099", "0100"},
      {"A00001", "A00002"},
      {"2006-009", "2006-010"},
      {"A99B", "A100B"},
      {"12AB", "13AB"},
      {"ABC", "000"},
      {"0005  ", "0006  "},  // a char column's padded code
      {"A1B2C3", "A1B2C4"},
      {"X-9", "X-10"},
      {"2147483647", "2147483648"},
      {"123456789012", "000000000000"},  // beyond an integer: a single run, no number to count on
      {"A123456789012", "A123456789013"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextCode(QString::fromUtf8(c.value)), QString::fromUtf8(c.next)) << c.value;
}
