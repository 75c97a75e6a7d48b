#pragma once

#include <gtest/gtest.h>
#include <QString>
#include <memory>

#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/settings/IniFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace qor::test {

class PgTestDatabase;

// A fresh resource library for one test: an SQLite ".qor" file in a temporary program
// folder, or a throw-away PostgreSQL database, connected and (unless asked otherwise)
// built by the creation script. The context has the connection, the folder's
// "qor2000.ini" and a scripted prompter wired in.
class LibraryFixture {
 public:
  enum class Kind { SQLite, PostgreSQL };
  enum class Tables { Created, None };

  explicit LibraryFixture(Kind kind = Kind::SQLite, Tables tables = Tables::Created);
  ~LibraryFixture();

  // False when a PostgreSQL library was asked for and no server is configured.
  bool available() const;
  QString skipReason() const;

  core::AppContext& context() { return context_; }
  data::Connection& connection() { return connection_; }
  settings::IniFile& settings() { return settings_; }
  ScriptedPrompter& prompter() { return prompter_; }
  QString folder() const { return dir_.path(); }  // the program folder
  QString connectionString() const { return connectionString_; }

 private:
  TempDir dir_;
  std::unique_ptr<PgTestDatabase> pg_;
  data::Connection connection_;
  settings::IniFile settings_;
  ScriptedPrompter prompter_;
  core::AppContext context_;
  QString connectionString_;
};

// Tests run once per engine: TEST_P(MyTest, ...) with
// INSTANTIATE_TEST_SUITE_P(Engines, MyTest, kLibraryKinds, libraryKindName);
class LibraryTest : public ::testing::TestWithParam<LibraryFixture::Kind> {
 protected:
  void SetUp() override;
  std::unique_ptr<LibraryFixture> library;
};

inline const auto kLibraryKinds =
    ::testing::Values(LibraryFixture::Kind::SQLite, LibraryFixture::Kind::PostgreSQL);
// Window behaviour that does not depend on the engine (fonts, layout, keys, dialogs) runs on
// SQLite alone; what reads or writes the library through SQL runs on every engine.
inline const auto kSqliteLibrary = ::testing::Values(LibraryFixture::Kind::SQLite);
std::string libraryKindName(const ::testing::TestParamInfo<LibraryFixture::Kind>& info);
// The test list and failing checks show the kind by name, as the test names do.
void PrintTo(LibraryFixture::Kind kind, std::ostream* out);

}  // namespace qor::test
