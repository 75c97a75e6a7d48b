#include <gtest/gtest.h>

#include "core/library/ConnectionChoice.h"
#include "core/library/ServerLibraryTables.h"
#include "platform/data/ConnectionString.h"
#include "support/LibraryFixture.h"

using namespace qor;
using namespace qor::core;
using qor::test::LibraryTest;

TEST(ConnectionChoice, EachDriverConnectsWithItsOwnString) {
  const struct {
    ConnectionChoice choice;
    QString expected;
  } cases[] = {
      {{ConnectDriver::SqlServer, "srv", "yey", "sa", "pw"},
       data::ConnectionString::sqlServer("srv", "yey", "sa", "pw")},
      {{ConnectDriver::PostgreSQL, "db.local:6543", "yey", "u", "pw"},
       "Provider=PostgreSQL;Host=db.local;Port=6543;Database=yey;User ID=u;Password=pw"},
      {{ConnectDriver::PostgreSQL, "db.local", "yey", "u", ""},
       "Provider=PostgreSQL;Host=db.local;Port=5432;Database=yey;User ID=u;Password="},
      {{ConnectDriver::Access, "", "/d/设备.mdb", "", "pw"},
       data::ConnectionString::libraryFile("/d/设备.mdb", "pw")},
      // A file on another computer is reached through its share.
      {{ConnectDriver::Access, "fs1", "data\\设备.mdb", "u", "pw"},
       data::ConnectionString::libraryFile("\\\\fs1\\data\\设备.mdb", "pw")},
      {{ConnectDriver::DBase, "fs1", "dbf", "u", "pw"},
       data::ConnectionString::dBaseDialogFolder("\\\\fs1\\dbf")},
      {{ConnectDriver::OtherSource, "srv", "yey", "u", "pw"}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(connectionStringOf(c.choice), c.expected) << c.expected.toStdString();
}

class ServerLibraryTables : public LibraryTest {};

// A library that is already there stops the script at its first table; that is no failure
// and changes nothing.
TEST_P(ServerLibraryTables, BuildingOverAnExistingLibraryKeepsIt) {
  data::Connection& connection = library->connection();
  connection.exec("delete from usys_Users");
  EXPECT_NO_THROW(createServerLibraryTables(connection));
  EXPECT_EQ(connection.scalar("select count(*) from usys_Users").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerLibraryTables, test::kLibraryKinds, test::libraryKindName);
