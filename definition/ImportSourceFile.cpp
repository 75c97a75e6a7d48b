#include "definition/ImportSourceFile.h"

#include <QDir>
#include <QFileInfo>

#include "platform/data/ConnectionString.h"

namespace qor::definition {

ImportSourceFile importSourceFile(const QString& path) {
  using data::ConnectionString;
  const QFileInfo file(path);
  const QString extension = file.suffix().toUpper();
  if (extension == QLatin1String("DBF"))
    return {ConnectionString::dBaseFolder(QDir::toNativeSeparators(file.absolutePath())),
            file.completeBaseName(), file.completeBaseName().toUpper()};
  if (extension == QLatin1String("DB"))
    return {ConnectionString::paradoxDsn(), file.completeBaseName(), file.completeBaseName().toUpper()};
  if (extension == QLatin1String("XLS") || extension == QLatin1String("XLSX"))
    return {ConnectionString::excelWorkbook(path), {}, {}};
  return {ConnectionString::libraryFile(path, {}), {}, {}};
}

}  // namespace qor::definition
