#include "grid/ReceiverList.h"

namespace qor::grid {

namespace {

constexpr int kNameWidth = 16;

QString padded(const QString& name) { return name.leftJustified(kNameWidth, QLatin1Char(' ')); }

QString withoutPadding(QString line) {
  while (line.endsWith(QLatin1Char(' '))) line.chop(1);
  return line;
}

}  // namespace

QStringList receiverListLines(const Receivers& receivers) {
  QStringList lines;
  for (const QString& user : receivers.users) lines << padded(user);
  lines << QString();
  for (const QString& group : receivers.groups) lines << padded(group);
  return lines;
}

bool listNames(const QStringList& lines, const QString& name) {
  if (name.isEmpty()) return false;
  for (const QString& line : lines)
    if (withoutPadding(line) == name) return true;
  return false;
}

}  // namespace qor::grid
