#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "platform/data/Engine.h"

namespace qor::data {

// An ADO connection string ("key=value;key=value", as the windows build them) and the
// engine it names. The text is kept exactly as given, so strings built here travel
// unchanged through settings files and back.
class ConnectionString {
 public:
  // Throws DataError "不支持的数据提供程序: X" for a provider this system cannot open.
  static ConnectionString parse(const QString& text);

  QString text() const { return text_; }
  Engine engine() const { return engine_; }
  // Any key, compared without case ("Data Source", "Initial Catalog", ...); empty when absent.
  QString value(const QString& key) const;
  bool hasKey(const QString& key) const;
  // The file or folder of a file-based source.
  QString path() const;
  QString server() const;
  QString database() const;
  QString user() const;
  QString password() const;
  int port() const;  // 0 when not given

  // Builders, each writing the string the windows use. A value that would not read back
  // whole as it is (holding ';', quotes, brackets or braces, or blanks at its ends) is
  // quoted; see ConnectionStringSyntax.h.

  // The library file (and the Access file opened with a typed password).
  static QString libraryFile(const QString& path, const QString& password);
  // The connection dialog's SQL Server string.
  static QString sqlServer(const QString& server, const QString& database, const QString& user,
                           const QString& password);
  // The start-up SQL Server string.
  static QString sqlServerStartup(const QString& server, const QString& database,
                                  const QString& user, const QString& password);
  // "Provider=PostgreSQL;Host=…;Port=…;Database=…;User ID=…;Password=…"
  static QString postgres(const QString& host, int port, const QString& database,
                          const QString& user, const QString& password);
  // The open dialog's folder sources (folder without trailing backslash).
  static QString dBaseFolder(const QString& folder);
  static QString foxProFolder(const QString& folder);
  // The connection dialog's "Dbase 文件" source (the FoxPro driver on a folder of .dbf files).
  static QString dBaseDialogFolder(const QString& folder);
  // The Paradox DSN, registered before connecting, with the folder of its tables (or one
  // table file) in the string as well: ODBC takes a DSN's attributes from the string first.
  static QString paradoxDsn(const QString& folder);
  static QString excelWorkbook(const QString& path);
  static QString fileDsn(const QString& path);

 private:
  QString text_;
  Engine engine_ = Engine::SQLite;
  QList<QPair<QString, QString>> pairs_;
};

}  // namespace qor::data
