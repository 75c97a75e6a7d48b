#pragma once

#include <QString>
#include <QStringList>

namespace qor::grid {

// The receivers of a notice as the notices window keeps them: one name a line, the user
// names first, then one empty line, then the group names; each name padded with blanks on
// the right to 16 characters (a longer name stays as it is).
struct Receivers {
  QStringList users;
  QStringList groups;
};

QStringList receiverListLines(const Receivers& receivers);
// Whether the list names this user or group; the padding is not part of the name.
bool listNames(const QStringList& lines, const QString& name);

}  // namespace qor::grid
