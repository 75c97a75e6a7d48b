/*
 * Opens an Excel workbook as a SheetSource. The reader is picked by the file's first four bytes,
 * not its extension. Zip-archive signatures go to the xlsx reader and compound-document signatures
 * go to the xls reader. Each format gets its own label.
 */
#include <QFile>

#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/engines/foreign/FileSources.h"
#include "platform/data/engines/foreign/XlsSheets.h"
#include "platform/data/engines/foreign/XlsxSheets.h"

namespace qor::data {

std::unique_ptr<ForeignSource> openWorkbookSource(const ConnectionString& source) {
  const QString path = source.path();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw DataError(QStringLiteral("无法打开文件 ") + path, DataErrorKind::CannotOpen);
  // A file shorter than four bytes matches neither signature and ends in the not-a-workbook error.
  const QByteArray magic = file.read(4);
  if (magic == QByteArray("PK\x03\x04", 4))
    return std::make_unique<SheetSource>(QStringLiteral("Excel 工作簿(*.xlsx)"),
                                         readXlsxSheets(path));
  if (magic == QByteArray("\xD0\xCF\x11\xE0", 4))
    return std::make_unique<SheetSource>(QStringLiteral("Excel 97-2003 工作簿(*.xls)"),
                                         readXlsSheets(path));
  throw DataError(QStringLiteral("不是 Excel 工作簿: ") + path, DataErrorKind::CannotOpen);
}

}  // namespace qor::data
