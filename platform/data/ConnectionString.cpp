/*
 * Reads an ADO-style connection string into key/value pairs, decides which engine serves it and
 * answers questions such as path, server, port and credentials from those pairs. Keys are matched
 * without case and the first matching pair wins; several answers try a list of synonymous keys in
 * a set order. The engine is fixed at parse time, from Provider, Extended Properties, Driver, DSN
 * or the first bytes of the named file, and parse throws for a provider it does not know. The
 * static builders produce strings for each kind of source, passing every user-supplied text value
 * through quoteConnectionValue.
 */
#include "platform/data/ConnectionString.h"

#include <QFile>

#include "platform/data/ConnectionStringSyntax.h"
#include "platform/data/DataError.h"

namespace qor::data {

namespace {

using Pairs = ConnectionPairs;

// The first pair with a matching key wins, so a repeated key's later values are never seen; a
// missing key and an empty value both give an empty string.
QString lookUp(const Pairs& pairs, const QString& key) {
  for (const auto& [k, v] : pairs)
    if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
  return {};
}

// Takes the first key in the list whose value is not empty, so the list order sets priority: for
// dBase, DBQ is preferred over SourceDB, then DefaultDir.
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
  // A missing or empty file goes to SQLite, so create() can make a library there and open()
  // reports it.
  if (!file.exists() || file.size() == 0) return Engine::SQLite;
  // An existing file that cannot be read is taken as a Jet database.
  if (!file.open(QIODevice::ReadOnly)) return Engine::Access;
  // The 16 bytes compared are the 15 characters of the header text plus the zero byte that follows
  // them; a shorter file reads fewer bytes and counts as Access.
  return file.read(16) == QByteArray("SQLite format 3", 16) ? Engine::SQLite : Engine::Access;
}

Engine engineOfOdbcSource(const Pairs& pairs, const QString& provider) {
  const QString driver = lookUp(pairs, QStringLiteral("Driver"));
  // Driver names are tested in this order, by substring, so "Microsoft Visual FoxPro Driver" gives
  // FoxPro.
  if (driver.contains(QStringLiteral("dBase"), Qt::CaseInsensitive)) return Engine::DBase;
  if (driver.contains(QStringLiteral("FoxPro"), Qt::CaseInsensitive)) return Engine::FoxPro;
  if (driver.contains(QStringLiteral("Paradox"), Qt::CaseInsensitive)) return Engine::Paradox;
  const QString dsn = firstOf(pairs, {"DSN", "Data Source"});
  // The Paradox data source is recognised by this one DSN name, the name paradoxDsn writes.
  if (dsn.compare(QStringLiteral("ProdoxDBFile"), Qt::CaseInsensitive) == 0) return Engine::Paradox;
  // Any other DSN, driver or file DSN is a generic ODBC source; with none of these the string
  // names no source and parsing throws.
  if (!dsn.isEmpty() || !driver.isEmpty() || !lookUp(pairs, QStringLiteral("filedsn")).isEmpty())
    return Engine::Odbc;
  throw DataError(QStringLiteral("不支持的数据提供程序: %1").arg(provider));
}

Engine engineOf(const Pairs& pairs) {
  const QString provider = lookUp(pairs, QStringLiteral("Provider"));
  auto is = [&](const char* name) {
    return provider.startsWith(QLatin1String(name), Qt::CaseInsensitive);
  };
  // Prefix matching lets versioned names such as Microsoft.Jet.OLEDB.4.0 through.
  if (is("Microsoft.Jet.OLEDB") || is("Microsoft.ACE.OLEDB")) {
    // Excel is decided by Extended Properties alone, before the file is looked at.
    if (lookUp(pairs, QStringLiteral("Extended Properties"))
            .startsWith(QStringLiteral("Excel"), Qt::CaseInsensitive))
      return Engine::Excel;
    return engineOfJetFile(lookUp(pairs, QStringLiteral("Data Source")));
  }
  // Without a provider OLE DB takes the ODBC one, as for "filedsn=..." and "DSN=...".
  if (provider.isEmpty() || is("MSDASQL"))
    return engineOfOdbcSource(pairs, provider.isEmpty() ? QStringLiteral("MSDASQL") : provider);
  // SQL Server matches by prefix (SQLOLEDB.1), while PostgreSQL must match the whole provider name
  // without case.
  if (is("SQLOLEDB")) return Engine::SqlServer;
  if (provider.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0)
    return Engine::PostgreSQL;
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

// File engines return the file or folder key their strings use; server engines, having none, give
// an empty string.
QString ConnectionString::path() const {
  switch (engine_) {
    case Engine::SQLite:
    case Engine::Access:
    case Engine::Excel:
      return value(QStringLiteral("Data Source"));
    case Engine::DBase:
      return firstOf(pairs_, {"DBQ", "SourceDB", "DefaultDir"});
    case Engine::FoxPro:
      return firstOf(pairs_, {"SourceDB", "DBQ", "DefaultDir"});
    case Engine::Paradox:
      return value(QStringLiteral("DefaultDir"));
    case Engine::Odbc:
      return value(QStringLiteral("filedsn"));
    default:
      return {};
  }
}

QString ConnectionString::server() const {
  if (engine_ == Engine::PostgreSQL) return firstOf(pairs_, {"Host", "Server"});
  if (engine_ == Engine::SqlServer)
    return firstOf(pairs_, {"Data Source", "Server"}).section(QLatin1Char(','), 0, 0);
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
  // An explicit Port key wins even when its value is not a number, which then gives 0.
  if (hasKey(QStringLiteral("Port"))) return value(QStringLiteral("Port")).toInt();
  if (engine_ == Engine::SqlServer)
    return firstOf(pairs_, {"Data Source", "Server"})
        .section(QLatin1Char(','), 1, 1)
        .trimmed()
        .toInt();
  // Zero means no port was given.
  return 0;
}

QString ConnectionString::libraryFile(const QString& path, const QString& password) {
  // Library strings name the Jet provider even for SQLite libraries; engineOf reads the file's
  // header, so a SQLite file still parses as SQLite.
  return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
         quoteConnectionValue(path) +
         QStringLiteral(";Persist Security Info=False;Jet OLEDB:Database Password=") +
         quoteConnectionValue(password);
}

QString ConnectionString::sqlServer(const QString& server, const QString& database,
                                    const QString& user, const QString& password) {
  return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=") +
         quoteConnectionValue(user) + QStringLiteral(";Password=") +
         quoteConnectionValue(password) + QStringLiteral(";Initial Catalog=") +
         quoteConnectionValue(database) + QStringLiteral(";Data Source=") +
         quoteConnectionValue(server);
}

QString ConnectionString::sqlServerStartup(const QString& server, const QString& database,
                                           const QString& user, const QString& password) {
  // Unlike sqlServer(), this variant persists security info and adds fixed provider options.
  return QStringLiteral("Provider=SQLOLEDB.1;Password=") + quoteConnectionValue(password) +
         QStringLiteral(";Persist Security Info=True;User ID=") + quoteConnectionValue(user) +
         QStringLiteral(";Initial Catalog=") + quoteConnectionValue(database) +
         QStringLiteral(";Data Source=") + quoteConnectionValue(server) +
         QStringLiteral(
             ";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;"
             "Use Encryption for Data=False;Tag with column collation when possible=False");
}

QString ConnectionString::postgres(const QString& host, int port, const QString& database,
                                   const QString& user, const QString& password) {
  // The port is written as a number, unquoted.
  return QStringLiteral("Provider=PostgreSQL;Host=") + quoteConnectionValue(host) +
         QStringLiteral(";Port=") + QString::number(port) + QStringLiteral(";Database=") +
         quoteConnectionValue(database) + QStringLiteral(";User ID=") + quoteConnectionValue(user) +
         QStringLiteral(";Password=") + quoteConnectionValue(password);
}

QString ConnectionString::dBaseFolder(const QString& folder) {
  const QString quoted = quoteConnectionValue(folder);
  // The same quoted folder is given both as DBQ and as DefaultDir.
  return QStringLiteral(
             "Provider=MSDASQL.1;Persist Security Info=False;Extended "
             "Properties=[CollatingSequence="
             "ASCII;DBQ=") +
         quoted + QStringLiteral(";DefaultDir=") + quoted +
         QStringLiteral(";Deleted=0;Driver={Microsoft dBase Driver (*.dbf)};FIL=dBase 5.0;]");
}

QString ConnectionString::foxProFolder(const QString& folder) {
  return QStringLiteral(
             "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=Driver={Microsoft "
             "Visual FoxPro Driver};UID=;SourceDB=") +
         quoteConnectionValue(folder) +
         QStringLiteral(
             ";SourceType=DBF;Exclusive=No;BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted="
             "Yes;");
}

QString ConnectionString::dBaseDialogFolder(const QString& folder) {
  return QStringLiteral("Provider=MSDASQL.1;Driver=Microsoft Visual FoxPro Driver; SourceDb=") +
         quoteConnectionValue(folder) + QStringLiteral("; SourceType=DBF");
}

QString ConnectionString::paradoxDsn(const QString& folder) {
  // Uses the DSN name engineOfOdbcSource maps to Paradox, with the folder as DefaultDir, which
  // path() reads for Paradox.
  return QStringLiteral(
             "Provider=MSDASQL.1;Persist Security Info=False;Data "
             "Source=ProdoxDBFile;DefaultDir=") +
         quoteConnectionValue(folder);
}

QString ConnectionString::excelWorkbook(const QString& path) {
  // Extended Properties starting with Excel makes engineOf pick Excel whatever the workbook file
  // holds.
  return QStringLiteral(
             "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Extended "
             "Properties=Excel "
             "8.0 ;Data Source=") +
         quoteConnectionValue(path);
}

QString ConnectionString::fileDsn(const QString& path) {
  // Has no provider, so engineOf takes the ODBC branch and finds the filedsn key, giving
  // Engine::Odbc with this path from path().
  return QStringLiteral("filedsn=") + quoteConnectionValue(path);
}

}  // namespace qor::data
