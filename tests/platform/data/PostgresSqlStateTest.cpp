#include <gtest/gtest.h>

#include "platform/data/engines/postgres/PostgresError.h"
#include "support/ErrorOf.h"

using qor::data::DataErrorKind;
using qor::data::postgresError;
using qor::data::PostgresLink;

// The test server trusts every login, so the states a refused login reports are read here
// as the client receives them.
TEST(PostgresSqlState, SqlStatesTellTheKind) {
  const struct {
    const char* state;
    DataErrorKind kind;
  } cases[] = {
      {"28P01", DataErrorKind::WrongPassword},  // password authentication failed
      {"28000", DataErrorKind::WrongPassword},  // no such role, or not allowed in
      {"3D000", DataErrorKind::CannotOpen},     // no such database
      {"42P01", DataErrorKind::MissingTable},   {"42703", DataErrorKind::MissingObject},
      {"08006", DataErrorKind::ConnectionLost}, {"42601", DataErrorKind::Statement},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    const auto error = postgresError(c.state, "engine text", PostgresLink::Up);
    EXPECT_EQ(error.kind(), c.kind);
    EXPECT_EQ(error.nativeCode(), c.state);
  }
}
