#include "core/library/UserPasswords.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/Scramble.h"

namespace qor::core {

namespace {

void initSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

// Fixed-width columns of older libraries pad with blanks.
QString withoutTrailingBlanks(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

bool verifyHash(const QString& hash, const QString& clear) {
  initSodium();
  const QByteArray hashBytes = hash.toLatin1();
  const QByteArray clearBytes = clear.toUtf8();
  return crypto_pwhash_str_verify(hashBytes.constData(), clearBytes.constData(),
                                  quint64(clearBytes.size())) == 0;
}

// The stored value matches the typed password; a legacy match asks for re-storing.
bool matches(const QString& stored, const QString& typed, bool& legacy) {
  legacy = false;
  if (typed.isEmpty()) return stored.isEmpty();
  if (isPasswordHash(stored)) return verifyHash(stored, typed);
  legacy = !stored.isEmpty() && stored == withoutTrailingBlanks(text::scramble(typed));
  return legacy;
}

}  // namespace

QString hashPassword(const QString& clear) {
  initSodium();
  const QByteArray clearBytes = clear.toUtf8();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, clearBytes.constData(), quint64(clearBytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("not enough memory to hash a password");
  return QString::fromLatin1(hash);
}

bool isPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

std::optional<UserRecord> checkUserPassword(data::Connection& connection, const QString& uid,
                                            const QString& typedPassword) {
  data::Recordset rows(connection);
  rows.setSql(QStringLiteral("SELECT id,UId,ULevel,UGroup,pwd from  usys_Users where UId =:UserId"),
              {{QStringLiteral("UserId"), uid}});
  rows.open();
  for (rows.first(); !rows.eof(); rows.next()) {
    bool legacy = false;
    if (!matches(withoutTrailingBlanks(rows.value(QStringLiteral("pwd")).toString()), typedPassword,
                 legacy))
      continue;
    const UserRecord user{rows.value(QStringLiteral("UId")).toString().trimmed(),
                          rows.value(QStringLiteral("ULevel")).toString().trimmed().toInt(),
                          rows.value(QStringLiteral("UGroup")).toString().trimmed()};
    if (user.uid != uid) return std::nullopt;
    if (legacy)
      connection.exec(QStringLiteral("update usys_Users set pwd=:HostPwd where id=:HostId"),
                      {{QStringLiteral("HostPwd"), hashPassword(typedPassword)},
                       {QStringLiteral("HostId"), rows.value(QStringLiteral("id"))}});
    return user;
  }
  return std::nullopt;
}

void setUserPassword(data::Connection& connection, const QString& uid, const QString& password) {
  connection.exec(
      QStringLiteral("update usys_users  set pwd=:hostPwd where UId =:hostUId"),
      {{QStringLiteral("hostPwd"), password.isEmpty() ? QString() : hashPassword(password)},
       {QStringLiteral("hostUId"), uid}});
}

}  // namespace qor::core
