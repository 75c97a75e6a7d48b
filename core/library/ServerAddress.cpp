#include "core/library/ServerAddress.h"

namespace qor::core {

ServerAddress parseServerAddress(const QString& text, int defaultPort) {
  const QString trimmed = text.trimmed();
  const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
  if (colon > 0) {
    bool ok = false;
    const int port = trimmed.mid(colon + 1).toInt(&ok);
    if (ok && port > 0) return {trimmed.left(colon), port};
  }
  return {trimmed, defaultPort};
}

}  // namespace qor::core
