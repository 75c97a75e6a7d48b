/*
 * Builds one test library. The constructor wires the connection, the settings file, the prompter
 * and the temporary program folder into the context. It then takes one of two paths. For
 * PostgreSQL it gets a database and opens it; that database is copied from a template holding the
 * system tables, or starts empty. For SQLite it creates a library file and, if asked, builds the
 * system tables in it. LibraryTest makes one fixture per test parameter and skips the test when no
 * server is available.
 */
#include "support/LibraryFixture.h"
#include "platform/settings/LibraryPassword.h"

#include "core/library/DatabaseSettings.h"
#include "core/schema/SystemTableCreator.h"
#include "platform/data/ConnectionString.h"
#include "platform/settings/ProgramFolder.h"
#include "support/PgTestDatabase.h"

namespace qor::test {

// settings_ is given dir_.path(), which works because dir_ is declared before settings_ and so the
// temporary folder exists first.
LibraryFixture::LibraryFixture(Kind kind, Tables tables)
    : settings_(settings::settingsFilePath(dir_.path())) {
  context_.connection = &connection_;
  context_.settings = &settings_;
  context_.prompter = &prompter_;
  context_.user.programFolder = dir_.path();
  if (kind == Kind::PostgreSQL) {
    // The system tables are copied from a template built once (see PgTestDatabase).
    pg_ = tables == Tables::Created ? std::make_unique<PgTestDatabase>(QStringLiteral("library"),
                                                                       core::createSystemTables)
                                    : std::make_unique<PgTestDatabase>();
    // When no database could be had, nothing is opened and the context keeps its SQLite defaults;
    // available() then answers false and LibraryTest skips before the connection is used.
    if (!pg_->available()) return;
    connectionString_ = pg_->connectionString();
    context_.state.serverMode = true;
    context_.state.jetLibrary = false;
    connection_.open(connectionString_);
  } else {
    // The library file's password is taken from the folder's own settings file.
    connectionString_ = data::ConnectionString::libraryFile(dir_.file("library.qor"),
                                                            settings::libraryPassword(settings_));
    connection_.create(connectionString_);
    if (tables == Tables::Created) core::createSystemTables(connection_);
  }
}

LibraryFixture::~LibraryFixture() { connection_.close(); }

// An SQLite fixture has no pg_, so it is always available.
bool LibraryFixture::available() const { return !pg_ || pg_->available(); }

QString LibraryFixture::skipReason() const { return pg_ ? pg_->skipReason() : QString(); }

void LibraryTest::SetUp() {
  library = std::make_unique<LibraryFixture>(GetParam());
  if (!library->available()) GTEST_SKIP() << library->skipReason().toStdString();
}

std::string libraryKindName(const ::testing::TestParamInfo<LibraryFixture::Kind>& info) {
  return ::testing::PrintToString(info.param);
}

void PrintTo(LibraryFixture::Kind kind, std::ostream* out) {
  *out << (kind == LibraryFixture::Kind::SQLite ? "SQLite" : "PostgreSQL");
}

}  // namespace qor::test
