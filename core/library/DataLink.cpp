#include "core/library/DataLink.h"

#include <QFileInfo>

#include "core/library/ServerAddress.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"

namespace qor::core {

QString dataLinkConnectionString(const DataLinkFields& f) {
  switch (f.kind) {
    case DataLinkKind::SQLiteFile:
      return data::ConnectionString::libraryFile(f.file, {});
    case DataLinkKind::PostgreSQL: {
      const ServerAddress address = parseServerAddress(f.server, kPostgresDefaultPort);
      return data::ConnectionString::postgres(address.host, address.port, f.database, f.user,
                                              f.password);
    }
    case DataLinkKind::SqlServer:
      return data::ConnectionString::sqlServer(f.server, f.database, f.user, f.password);
    case DataLinkKind::OdbcDsn: {
      if (f.dsn.endsWith(QLatin1String(".dsn"), Qt::CaseInsensitive))
        return QStringLiteral("filedsn=") + f.dsn;
      QString text = QStringLiteral("DSN=") + f.dsn;
      if (!f.user.isEmpty()) text += QStringLiteral(";UID=") + f.user;
      if (!f.password.isEmpty()) text += QStringLiteral(";PWD=") + f.password;
      return text;
    }
  }
  return {};
}

QString dataLinkProblem(const DataLinkFields& fields) {
  if (fields.kind != DataLinkKind::SQLiteFile) return {};
  if (fields.file.trimmed().isEmpty()) return QStringLiteral("请选择数据库文件!");
  if (!QFileInfo(fields.file).isFile()) return data::missingFileText(fields.file);
  return {};
}

}  // namespace qor::core
