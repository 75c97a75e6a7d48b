#include "grid/LinkTarget.h"

#include <QDir>
#include <QFileInfo>

namespace qor::grid {

QUrl linkTarget(const QString& value, const QString& programFolder) {
  const QString target = value.trimmed();
  if (target.isEmpty()) return {};
  if (target.contains(QLatin1String("://"))) return QUrl(target);
  if (target.contains(u'@')) return QUrl(QStringLiteral("mailto:") + target);
  if (QFileInfo(target).isRelative())
    return QUrl::fromLocalFile(QDir(programFolder).filePath(target));
  return QUrl::fromLocalFile(target);
}

}  // namespace qor::grid
