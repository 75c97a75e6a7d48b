#pragma once

#include <QString>
#include <QVariant>

class QDateTime;

namespace qor::core {

struct UserState;

// A stored DefaultValue as the dictionary service hands it out: "USERID" (any case) gives
// the logged-in user's name, "DEPTID" the user's group, anything else the trimmed text.
QString resolveUserDefault(const QString& storedDefault, const UserState& user);

// The value a new record receives for a default handed out by the dictionary service:
// "TIME", "DATETIME", "YEAR", "MONTH", "DAY" (any case) take the clock at now; any other
// text is assigned trimmed.
QVariant newRecordDefault(const QString& defaultValue, const QDateTime& now);

}  // namespace qor::core
