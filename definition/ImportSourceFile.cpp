/*
 * Chooses how a picked import file is connected from its upper-cased extension: a folder
 * connection for dBase and Paradox files, and the file itself for workbooks and every other file.
 */
#include "definition/ImportSourceFile.h"

#include <QDir>
#include <QFileInfo>

#include "platform/data/ConnectionString.h"

namespace qor::definition {

ImportSourceFile importSourceFile(const QString& path) {
  using data::ConnectionString;
  const QFileInfo file(path);
  const QString extension = file.suffix().toUpper();
  const QString folder = QDir::toNativeSeparators(file.absolutePath());
  if (extension == QLatin1String("DBF"))
    return {ConnectionString::dBaseFolder(folder), file.completeBaseName(),
            file.completeBaseName().toUpper()};
  if (extension == QLatin1String("DB"))
    return {ConnectionString::paradoxDsn(folder), file.completeBaseName(),
            file.completeBaseName().toUpper()};
  if (extension == QLatin1String("XLS") || extension == QLatin1String("XLSX"))
    return {ConnectionString::excelWorkbook(path), {}, {}};
  // A file with any other extension, or with none, is opened as a library file.
  return {ConnectionString::libraryFile(path, {}), {}, {}};
}

}  // namespace qor::definition
