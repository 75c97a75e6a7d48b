#include "platform/data/ConnectionString.h"

#include <QFile>

#include "platform/data/ConnectionStringSyntax.h"
#include "platform/data/DataError.h"

namespace qor::data {

namespace {

using Pairs = ConnectionPairs;

QString lookUp(const Pairs& pairs, const QString& key) {
  for (const auto& [k, v] : pairs)
    if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
  return {};
}

QString firstOf(const Pairs& pairs, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const QString v = lookUp(pairs, QString::fromLatin1(key));
    if (!v.isEmpty()) return v;
  }
  return {};
}

// New libraries are SQLite files; a file that is not one (yet) is a Jet database. A file
// that does not exist or is empty is left to the SQLite engine, which makes a new library
// there (Connection::create) or reports it missing or empty (Connection::open).
Engine engineOfJetFile(const QString& path) {
  QFile file(path);
  if (!file.exists() || file.size() == 0) return Engine::SQLite;
  if (!file.open(QIODevice::ReadOnly)) return Engine::Access;
  return file.read(16) == QByteArray("SQLite format 3", 16) ? Engine::SQLite : Engine::Access;
}

Engine engineOfOdbcSource(const Pairs& pairs, const QString& provider) {
  const QString driver = lookUp(pairs, "Driver");
  if (driver.contains("dBase", Qt::CaseInsensitive)) return Engine::DBase;
  if (driver.contains("FoxPro", Qt::CaseInsensitive)) return Engine::FoxPro;
  if (driver.contains("Paradox", Qt::CaseInsensitive)) return Engine::Paradox;
  const QString dsn = firstOf(pairs, {"DSN", "Data Source"});
  if (dsn.compare("ProdoxDBFile", Qt::CaseInsensitive) == 0) return Engine::Paradox;
  if (!dsn.isEmpty() || !driver.isEmpty() || !lookUp(pairs, "filedsn").isEmpty())
    return Engine::Odbc;
  throw DataError(QStringLiteral("不支持的数据提供程序: %1").arg(provider));
}

Engine engineOf(const Pairs& pairs) {
  const QString provider = lookUp(pairs, "Provider");
  auto is = [&](const char* name) { return provider.startsWith(name, Qt::CaseInsensitive); };
  if (is("Microsoft.Jet.OLEDB") || is("Microsoft.ACE.OLEDB")) {
    if (lookUp(pairs, "Extended Properties").startsWith("Excel", Qt::CaseInsensitive))
      return Engine::Excel;
    return engineOfJetFile(lookUp(pairs, "Data Source"));
  }
  // Without a provider OLE DB takes the ODBC one, as for "filedsn=..." and "DSN=...".
  if (provider.isEmpty() || is("MSDASQL"))
    return engineOfOdbcSource(pairs, provider.isEmpty() ? QStringLiteral("MSDASQL") : provider);
  if (is("SQLOLEDB")) return Engine::SqlServer;
  if (provider.compare("PostgreSQL", Qt::CaseInsensitive) == 0) return Engine::PostgreSQL;
  throw DataError(QStringLiteral("不支持的数据提供程序: %1").arg(provider));
}

}  // namespace

ConnectionString ConnectionString::parse(const QString& text) {
  ConnectionString result;
  result.text_ = text;
  result.pairs_ = parseConnectionPairs(text);
  result.engine_ = engineOf(result.pairs_);
  return result;
}

QString ConnectionString::value(const QString& key) const { return lookUp(pairs_, key); }

bool ConnectionString::hasKey(const QString& key) const {
  for (const auto& pair : pairs_)
    if (pair.first.compare(key, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString ConnectionString::path() const {
  switch (engine_) {
    case Engine::SQLite:
    case Engine::Access:
    case Engine::Excel:
      return value("Data Source");
    case Engine::DBase:
      return firstOf(pairs_, {"DBQ", "SourceDB", "DefaultDir"});
    case Engine::FoxPro:
      return firstOf(pairs_, {"SourceDB", "DBQ", "DefaultDir"});
    case Engine::Paradox:
      return value("DefaultDir");
    case Engine::Odbc:
      return value("filedsn");
    default:
      return {};
  }
}

QString ConnectionString::server() const {
  if (engine_ == Engine::PostgreSQL) return firstOf(pairs_, {"Host", "Server"});
  if (engine_ == Engine::SqlServer) return firstOf(pairs_, {"Data Source", "Server"}).section(',', 0, 0);
  return {};
}

QString ConnectionString::database() const {
  return firstOf(pairs_, {"Initial Catalog", "Database"});
}

QString ConnectionString::user() const { return firstOf(pairs_, {"User ID", "UID", "User"}); }

QString ConnectionString::password() const {
  return firstOf(pairs_, {"Password", "PWD", "Jet OLEDB:Database Password"});
}

int ConnectionString::port() const {
  if (hasKey("Port")) return value("Port").toInt();
  if (engine_ == Engine::SqlServer)
    return firstOf(pairs_, {"Data Source", "Server"}).section(',', 1, 1).trimmed().toInt();
  return 0;
}

QString ConnectionString::libraryFile(const QString& path, const QString& password) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + quoteConnectionValue(path) +
         ";Persist Security Info=False;Jet OLEDB:Database Password=" +
         quoteConnectionValue(password);
}

QString ConnectionString::sqlServer(const QString& server, const QString& database,
                                    const QString& user, const QString& password) {
  return "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=" + quoteConnectionValue(user) +
         ";Password=" + quoteConnectionValue(password) +
         ";Initial Catalog=" + quoteConnectionValue(database) +
         ";Data Source=" + quoteConnectionValue(server);
}

QString ConnectionString::sqlServerStartup(const QString& server, const QString& database,
                                           const QString& user, const QString& password) {
  return "Provider=SQLOLEDB.1;Password=" + quoteConnectionValue(password) +
         ";Persist Security Info=True;User ID=" + quoteConnectionValue(user) +
         ";Initial Catalog=" + quoteConnectionValue(database) +
         ";Data Source=" + quoteConnectionValue(server) +
         ";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;"
         "Use Encryption for Data=False;Tag with column collation when possible=False";
}

QString ConnectionString::postgres(const QString& host, int port, const QString& database,
                                   const QString& user, const QString& password) {
  return "Provider=PostgreSQL;Host=" + quoteConnectionValue(host) +
         ";Port=" + QString::number(port) + ";Database=" + quoteConnectionValue(database) +
         ";User ID=" + quoteConnectionValue(user) + ";Password=" + quoteConnectionValue(password);
}

QString ConnectionString::dBaseFolder(const QString& folder) {
  const QString quoted = quoteConnectionValue(folder);
  return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=[CollatingSequence="
         "ASCII;DBQ=" + quoted + ";DefaultDir=" + quoted +
         ";Deleted=0;Driver={Microsoft dBase Driver (*.dbf)};FIL=dBase 5.0;]";
}

QString ConnectionString::foxProFolder(const QString& folder) {
  return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=Driver={Microsoft "
         "Visual FoxPro Driver};UID=;SourceDB=" + quoteConnectionValue(folder) +
         ";SourceType=DBF;Exclusive=No;BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted=Yes;";
}

QString ConnectionString::dBaseDialogFolder(const QString& folder) {
  return "Provider=MSDASQL.1;Driver=Microsoft Visual FoxPro Driver; SourceDb=" +
         quoteConnectionValue(folder) + "; SourceType=DBF";
}

QString ConnectionString::paradoxDsn(const QString& folder) {
  return "Provider=MSDASQL.1;Persist Security Info=False;Data Source=ProdoxDBFile;DefaultDir=" +
         quoteConnectionValue(folder);
}

QString ConnectionString::excelWorkbook(const QString& path) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Extended Properties=Excel "
         "8.0 ;Data Source=" + quoteConnectionValue(path);
}

QString ConnectionString::fileDsn(const QString& path) {
  return "filedsn=" + quoteConnectionValue(path);
}

}  // namespace qor::data
