#pragma once

#include <QString>
#include <optional>

namespace qor::data {
class Connection;
}

namespace qor::users {

// What the user dialog stores of a user; the level is an index of userLevelNames().
struct UserFields {
  QString name;
  int level = 3;
  QString group;
};

// Whether another user (not the one of `exceptId`) already has the name, as the database
// compares names.
bool isUserNameTaken(data::Connection& connection, const QString& name,
                     std::optional<int> exceptId = std::nullopt);

// A new usys_Users row, its password stored as a hash (an empty password stays empty).
void addUser(data::Connection& connection, const UserFields& user, const QString& password);

// What modifying a user does with the stored password.
enum class StoredPassword { Keep, Replace };

// Rewrites the user's row; with StoredPassword::Replace the password becomes `password`
// (its hash, or empty). Rights rows keep the old name.
void modifyUser(data::Connection& connection, int id, const UserFields& user, StoredPassword stored,
                const QString& password = {});

// The user's row, or nothing when it is gone.
std::optional<UserFields> readUser(data::Connection& connection, int id);

// Deletes the usys_Users row; the user's rights rows stay.
void deleteUser(data::Connection& connection, int id);

}  // namespace qor::users
