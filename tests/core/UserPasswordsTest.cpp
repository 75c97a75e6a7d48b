/*
 * Tests the password checks of the user library once for each engine in test::kLibraryKinds. A
 * password stored scrambled still logs in, and that first success replaces it with a hash. An
 * empty typed password matches only a null or empty stored one, and setUserPassword stores hashes.
 * addUser writes rows straight into usys_Users and storedPassword reads them back, so the tests
 * see what is stored and not only what checkUserPassword answers.
 */
#include <gtest/gtest.h>

#include "core/library/UserPasswords.h"
#include "platform/text/Scramble.h"
#include "support/LibraryFixture.h"

using namespace qor;
using namespace qor::core;

namespace {

// Writes the row directly rather than through setUserPassword, so a test can plant a scrambled or
// null password; the default group "财务科" is what the first test expects back as user->group.
void addUser(data::Connection& connection, const QString& uid, const QVariant& pwd,
             const QString& level = "3", const QString& group = "财务科") {
  connection.exec("insert into usys_Users (uid, pwd, ulevel, ugroup) values (:u, :p, :l, :g)",
                  {{"u", uid}, {"p", pwd}, {"l", level}, {"g", group}});
}

QString storedPassword(data::Connection& connection, const QString& uid) {
  return connection.scalar("select pwd from usys_Users where uid=:u", {{"u", uid}}).toString();
}

}  // namespace

class UserPasswordsTest : public test::LibraryTest {};

TEST_P(UserPasswordsTest, LegacyScrambledPasswordLogsInOnceThenIsRehashed) {
  data::Connection& connection = library->connection();
  addUser(connection, "张三", text::scramble("abc123"), "2");
  const auto user = checkUserPassword(connection, "张三", "abc123");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->uid, "张三");
  EXPECT_EQ(user->level, 2);
  EXPECT_EQ(user->group, "财务科");
  const QString stored = storedPassword(connection, "张三");
  // The stream insertion prints the stored value when it is not recognised as a hash.
  EXPECT_TRUE(isPasswordHash(stored)) << stored.toStdString();
  EXPECT_TRUE(checkUserPassword(connection, "张三", "abc123"));
  EXPECT_FALSE(checkUserPassword(connection, "张三", "abc124"));
  EXPECT_FALSE(checkUserPassword(connection, "张三", ""));
  // Matching the value captured after the first login shows that the later successful and failed
  // checks leave the stored hash as it was.
  EXPECT_EQ(storedPassword(connection, "张三"), stored);
}

TEST_P(UserPasswordsTest, EmptyPasswordMatchesNullOrEmptyOnly) {
  data::Connection& connection = library->connection();
  // QVariant() stores SQL null, the second stored form an empty typed password must accept.
  addUser(connection, "nullpw", QVariant());
  setUserPassword(connection, "李四", "");  // no such user: nothing changes
  struct Case {
    const char* uid;
    const char* typed;
    bool ok;
  } cases[] = {{"admin", "", true},  {"nullpw", "", true},  {"admin", "x", false},
               {"Admin", "", false}, {"nobody", "", false}, {"nullpw", " ", false}};
  // "Admin" failing shows uid matching keeps case, and " " failing shows the typed text is not
  // trimmed before it is compared.
  for (const Case& c : cases)
    EXPECT_EQ(checkUserPassword(connection, c.uid, c.typed).has_value(), c.ok)
        << c.uid << " / '" << c.typed << "'";
  EXPECT_EQ(checkUserPassword(connection, "admin", "")->level, 0);
}

TEST_P(UserPasswordsTest, ChangedPasswordIsStoredAsAHash) {
  data::Connection& connection = library->connection();
  setUserPassword(connection, "admin", "新密码");
  EXPECT_TRUE(isPasswordHash(storedPassword(connection, "admin")));
  EXPECT_FALSE(checkUserPassword(connection, "admin", ""));
  EXPECT_TRUE(checkUserPassword(connection, "admin", "新密码"));
  // After an empty password is set again, the empty typed password is accepted once more.
  setUserPassword(connection, "admin", "");
  EXPECT_TRUE(checkUserPassword(connection, "admin", ""));
}

INSTANTIATE_TEST_SUITE_P(Engines, UserPasswordsTest, test::kLibraryKinds, test::libraryKindName);
