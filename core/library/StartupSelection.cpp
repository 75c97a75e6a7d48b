#include "core/library/StartupSelection.h"

#include <QDir>

namespace qor::core {

StartupSelection selectStartupLibrary(const QStringList& arguments,
                                      const QStringList& libraryFilesInWorkingFolder) {
  const QString first = arguments.value(0);
  if (first.toLower() == QLatin1String("sqlserver")) return {StartupSelection::Kind::Server, {}};
  if (first.toUpper().endsWith(QLatin1String(".QOR")))
    return {StartupSelection::Kind::LibraryFile, first};
  if (libraryFilesInWorkingFolder.size() == 1)
    return {StartupSelection::Kind::LibraryFile, libraryFilesInWorkingFolder.first()};
  return {};
}

QStringList libraryFilesIn(const QString& folder) {
  const QDir dir(folder);
  QStringList paths;
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
    if (name.toUpper().endsWith(QLatin1String(".QOR"))) paths.append(dir.filePath(name));
  return paths;
}

}  // namespace qor::core
