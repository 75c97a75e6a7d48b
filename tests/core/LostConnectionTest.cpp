/*
 * Checks, on PostgreSQL only, that look-ups which normally answer false or empty on a missing
 * table or column throw a ConnectionLost DataError when the server has ended the session. Each
 * look-up gets a fresh library with the table 设备 created, and then all other sessions on the
 * database are terminated before it runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/dictionary/ApplicationChecks.h"
#include "core/dictionary/CaptionServices.h"
#include "core/dictionary/FieldDescriptionServices.h"
#include "core/dictionary/FieldInputServices.h"
#include "core/dictionary/StatisticsServices.h"
#include "core/records/RecordQueries.h"
#include "core/records/StatementParams.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "support/DictionaryFixture.h"
#include "support/LibraryFixture.h"

using namespace qor;
using namespace qor::core;
using test::LibraryFixture;

namespace {

// The server ends the library connection's session, as an administrator or a restart would.
void endOtherSessions(const QString& connectionString) {
  // A separate connection does the terminating and excludes its own pid so it survives, waiting up
  // to 5000 ms for each session to end.
  data::Connection admin;
  admin.open(connectionString);
  admin.scalar(
      "select pg_terminate_backend(pid, 5000) from pg_stat_activity "
      "where datname = current_database() and pid <> pg_backend_pid()");
}

// A look-up whose "no such table or column" answer is false or empty must not give that
// answer when the server went away: the caller learns that the connection was lost.
TEST(LostConnection, DuringALookUpIsReportedNotReadAsNothingFound) {
  const std::pair<const char*, std::function<void(data::Connection&)>> lookUps[] = {
      {"GetFieldCaption",
       [](data::Connection& c) { GetFieldCaption(c, LibraryKind::Resource, "设备", "编号"); }},
      {"FieldExists", [](data::Connection& c) { FieldExists(c, "设备", "编号"); }},
      {"HasReminderFields", [](data::Connection& c) { HasReminderFields(c); }},
      {"AppHasStatFields", [](data::Connection& c) { AppHasStatFields(c, "设备"); }},
      {"GetFooterKinds", [](data::Connection& c) { GetFooterKinds(c, "设备"); }},
      {"IsDocFileField", [](data::Connection& c) { IsDocFileField(c, "设备", "编号"); }},
      {"GetFieldInputRule", [](data::Connection& c) { GetFieldInputRule(c, "设备", "编号"); }},
      {"GetExcelTemplate", [](data::Connection& c) { GetExcelTemplate(c, "设备", 1); }},
      {"ExecWithParams",
       [](data::Connection& c) { ExecWithParams(c, "update 设备 set 编号=:a", {"a"}, {"1"}); }},
  };
  for (const auto& [name, lookUp] : lookUps) {
    // A new library per look-up is needed because ending the sessions kills the previous library's
    // connection.
    LibraryFixture library(LibraryFixture::Kind::PostgreSQL);
    if (!library.available()) GTEST_SKIP() << library.skipReason().toStdString();
    // The table exists, so any failure comes from the lost connection, not from a missing table.
    test::DictionaryFixture(library).createTable("设备", {{"编号", "varchar(10)"}});
    endOtherSessions(library.connectionString());
    try {
      lookUp(library.connection());
      ADD_FAILURE() << name << " read the lost connection as an answer";
    } catch (const data::DataError& error) {
      // The kinds are compared as int so a mismatch prints as numbers.
      EXPECT_EQ(int(error.kind()), int(data::DataErrorKind::ConnectionLost))
          << name << ": " << error.message().toStdString();
    }
  }
}

}  // namespace
