#include "definition/LibraryConversion.h"

#include <QDir>
#include <QFileInfo>

#include "core/library/TemporaryLibraryFile.h"
#include "core/schema/CreationScript.h"
#include "core/schema/SystemTableCreator.h"
#include "definition/ImportStatement.h"
#include "definition/RowCopy.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/TransactionGuard.h"

namespace qor::definition {

namespace {

// The library's own metadata table of the source's name, with the source columns it lacks
// added; its rows (the new library's seed rows) make way for the source's.
void prepareMetadataTable(const std::vector<data::Field>& sourceFields, data::Connection& library,
                          const QString& table) {
  const data::Dialect& dialect = library.dialect();
  const QStringList present = library.columns(table);
  for (const data::Field& field : sourceFields) {
    if (present.contains(field.name, Qt::CaseInsensitive)) continue;
    const QString type =
        field.kind == data::FieldKind::AutoInc ? QStringLiteral("INT") : importedColumnType(field);
    library.exec(dialect.addColumn(dialect.quote(table),
                                   dialect.quote(field.name) + u' ' + dialect.columnType(type)));
  }
  library.exec(QStringLiteral("delete from ") + dialect.quote(table));
}

// One table and its rows, in a transaction of its own. A data table is made as the table
// import makes it; every table keeps its auto-numbers, which other tables refer to.
CopiedRows copyTable(data::Connection& source, const QString& table, data::Connection& library,
                     bool withMetadata, const RowProgress& progress) {
  const core::TableLayout* layout = withMetadata ? core::creationScriptTable(table) : nullptr;
  const QString target = layout ? layout->name : table;
  SourceRows rows(source, table);
  data::TransactionGuard transaction(library);
  if (layout)
    prepareMetadataTable(rows.fields(), library, target);
  else
    library.exec(createTableStatement(library.dialect(), target, rows.fields()));
  const CopiedRows copied = copyRows(
      rows, copyOfSharedColumns(rows.fields(), library.columns(target)), library, target, progress);
  if (!copied.cancelled) transaction.commit();
  return copied;
}

}  // namespace

bool holdsLibraryMetadata(const data::Connection& source) {
  return source.tableExists(QStringLiteral("usys_system"));
}

QString suggestedLibraryPath(const QString& sourcePath) {
  const QFileInfo source(sourcePath);
  const QDir folder = source.absoluteDir();
  QString path = folder.filePath(source.completeBaseName() + QStringLiteral(".qor"));
  for (int n = 1; QFileInfo::exists(path); ++n)
    path = folder.filePath(source.completeBaseName() + QString::number(n) + QStringLiteral(".qor"));
  return path;
}

ConversionResult convertToLibraryFile(data::Connection& source, const QString& target,
                                      const ConversionProgress& progress) {
  if (QFileInfo::exists(target))
    throw data::DataError(
        QStringLiteral("文件“%1”已经存在，转换不会覆盖它。").arg(QDir::toNativeSeparators(target)),
        data::DataErrorKind::BadInput);
  const bool withMetadata = holdsLibraryMetadata(source);
  const QStringList tables = source.tables();
  ConversionResult result;
  // Built under a name of its own: a cancel or a failure leaves nothing under the target.
  core::TemporaryLibraryFile file(target);
  {
    data::Connection library;
    library.create(data::ConnectionString::libraryFile(file.path(), {}));
    if (withMetadata) core::createSystemTables(library);
    for (const QString& table : tables) {
      const int done = int(result.tables.size());
      const RowProgress tableProgress = [&](int rows) {
        return progress(done, int(tables.size()), table, rows);
      };
      if (!tableProgress(0)) {
        result.cancelled = true;
        return result;
      }
      const CopiedRows copied = copyTable(source, table, library, withMetadata, tableProgress);
      if (copied.cancelled) {
        result.cancelled = true;
        return result;
      }
      result.tables.push_back({table, copied.rows});
    }
  }
  file.moveIntoPlace();
  return result;
}

}  // namespace qor::definition
