#pragma once

#include <QString>
#include <optional>

namespace qor::data {
class Connection;
}

namespace qor::core {

// Users' passwords are kept as Argon2id hashes in usys_Users.pwd; an empty password is
// kept empty. Older libraries hold the scrambled clear text there instead: such a value
// still logs in, once, and is then replaced by its hash.
QString hashPassword(const QString& clear);
bool isPasswordHash(const QString& stored);

// The user row a successful login check found.
struct UserRecord {
  QString uid;    // trimmed
  int level = 3;  // ULevel
  QString group;  // UGroup, trimmed
};

// The login check: the usys_Users row of the name (bound parameter), its stored password
// verified here; an empty password matches a NULL or empty one only. The name in the row
// must equal the typed name exactly (case included). Throws DataError when the table
// cannot be read or a legacy password cannot be re-stored.
std::optional<UserRecord> checkUserPassword(data::Connection& connection, const QString& uid,
                                            const QString& typedPassword);

// Stores a new password for the user (its hash; empty stays empty). Throws DataError.
void setUserPassword(data::Connection& connection, const QString& uid, const QString& password);

}  // namespace qor::core
