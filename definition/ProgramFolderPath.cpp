/*
 * Converts file paths between the form stored in the library and the form that is opened, relative
 * to the given program folder.
 */
#include "definition/ProgramFolderPath.h"

#include <QDir>

namespace qor::definition {

QString storedProgramPath(const QString& chosenPath, const QString& programFolder) {
  const QString path = QDir::cleanPath(chosenPath);
  const QString folder = QDir::cleanPath(programFolder);
  // The added '/' keeps /progX/a from counting as inside /prog. The folder itself is not inside
  // itself and stays as given.
  if (!programFolder.isEmpty() && path.startsWith(folder + u'/'))
    return QDir(folder).relativeFilePath(path);
  return path;
}

QString resolvedProgramPath(const QString& storedPath, const QString& programFolder) {
  const QString path = storedPath.trimmed();
  // An empty path stays empty rather than becoming the program folder.
  if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
  return QDir::cleanPath(QDir(programFolder).filePath(path));
}

}  // namespace qor::definition
