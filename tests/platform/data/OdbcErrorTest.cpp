/*
 * Feeds SQLSTATE codes with driver texts to odbcError and checks the error kind each maps to. It
 * also checks that the state is kept as the native code and that the message ends with the
 * driver's own text.
 */
#include <gtest/gtest.h>

#include "platform/data/engines/odbc/OdbcError.h"

using qor::data::DataErrorKind;
using qor::data::odbcError;

// No SQL Server runs beside the tests, so the states SQL Server's ODBC drivers report are
// read here as they arrive (FreeTDS passes the server's SQLSTATE through).
TEST(OdbcError, SqlStatesOfSqlServerTellTheKind) {
  // ODBC 3 states such as 42S02 and their ODBC 2 forms such as S0002 give the same kind; the
  // general state S1000 and an empty state both land on Statement.
  const struct {
    const char* state;
    const char* text;
    DataErrorKind kind;
  } cases[] = {
      {"42S02", "Invalid object name 'nosuch'.", DataErrorKind::MissingTable},
      {"42S22", "Invalid column name 'nosuch'.", DataErrorKind::MissingObject},
      {"42000", "Incorrect syntax near 'selec'.", DataErrorKind::Statement},
      {"23000", "Violation of PRIMARY KEY constraint", DataErrorKind::Constraint},
      {"08S01", "Communication link failure", DataErrorKind::ConnectionLost},
      {"HYT00", "Timeout expired", DataErrorKind::Busy},
      {"28000", "Login failed for user 'sa'.", DataErrorKind::WrongPassword},
      {"22007", "Conversion failed when converting date", DataErrorKind::BadInput},
      {"S0002", "Invalid object name 'nosuch'.", DataErrorKind::MissingTable},
      {"S1000", "[SQLite]no such table: nosuch (1)", DataErrorKind::Statement},
      {"", "", DataErrorKind::Statement},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    const auto error = odbcError(c.state, c.text);
    EXPECT_EQ(error.kind(), c.kind);
    EXPECT_EQ(error.nativeCode(), c.state);
    EXPECT_TRUE(error.message().endsWith(c.text));
  }
  // A lost connection puts a fixed prefix before the driver's text, which the endsWith check in
  // the loop allows.
  EXPECT_EQ(odbcError("08S01", "Communication link failure").message(),
            "与数据库服务器的连接已断开: Communication link failure");
}
