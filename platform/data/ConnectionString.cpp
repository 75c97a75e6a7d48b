#include "platform/data/ConnectionString.h"

#include <QFile>

#include "platform/data/DataError.h"

namespace qor::data {

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Reads "key=value;..." the way the OLE DB providers do: a value may be enclosed in
// [brackets] (ODBC attributes inside "Extended Properties", themselves ';'-separated),
// {braces} (kept, as ODBC driver names are written with them) or quotes, and then holds
// ';' freely. The pairs inside brackets follow the outer ones, so their keys (DBQ, ...)
// are found too.
Pairs parsePairs(const QString& text) {
  Pairs pairs;
  Pairs nested;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const qsizetype equals = text.indexOf('=', i);
    const qsizetype semicolon = text.indexOf(';', i);
    if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {  // a bare word: skip it
      i = semicolon < 0 ? n : semicolon + 1;
      continue;
    }
    const QString key = text.mid(i, equals - i).trimmed();
    qsizetype pos = equals + 1;
    while (pos < n && text.at(pos) == ' ') ++pos;
    QString value;
    const QChar open = pos < n ? text.at(pos) : QChar();
    if (open == '[' || open == '{') {
      const QChar close = open == '[' ? ']' : '}';
      int depth = 0;
      qsizetype end = pos;
      for (; end < n; ++end) {
        if (text.at(end) == open) ++depth;
        if (text.at(end) == close && --depth == 0) break;
      }
      value = open == '[' ? text.mid(pos + 1, end - pos - 1) : text.mid(pos, end - pos + 1);
      if (open == '[') nested += parsePairs(value);
      pos = end + 1;
      const qsizetype next = text.indexOf(';', pos);
      pos = next < 0 ? n : next;
    } else if (open == '"' || open == '\'') {
      for (++pos; pos < n; ++pos) {
        if (text.at(pos) != open) {
          value += text.at(pos);
        } else if (pos + 1 < n && text.at(pos + 1) == open) {
          value += open;
          ++pos;
        } else {
          break;
        }
      }
      const qsizetype next = text.indexOf(';', pos);
      pos = next < 0 ? n : next;
    } else {
      const qsizetype end = text.indexOf(';', pos);
      value = text.mid(pos, (end < 0 ? n : end) - pos).trimmed();
      pos = end < 0 ? n : end;
    }
    // "Extended Properties=Driver={...};UID=;..." names the ODBC driver without brackets.
    if (open != '[' && key.compare("Extended Properties", Qt::CaseInsensitive) == 0)
      nested += parsePairs(value);
    if (!key.isEmpty()) pairs.append({key, value});
    i = pos + 1;
  }
  return pairs + nested;
}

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
// that does not exist or is empty becomes a SQLite library when opened.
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

// An inserted value that would end its pair early (or lose its blanks) goes in quotes;
// every ordinary value is written as it is.
QString adoValue(const QString& value) {
  const bool needsQuotes = value.contains(';') || value.startsWith('"') ||
                           value.startsWith('\'') || value != value.trimmed();
  return needsQuotes ? '"' + QString(value).replace('"', "\"\"") + '"' : value;
}

}  // namespace

ConnectionString ConnectionString::parse(const QString& text) {
  ConnectionString result;
  result.text_ = text;
  result.pairs_ = parsePairs(text);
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
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + adoValue(path) +
         ";Persist Security Info=False;Jet OLEDB:Database Password=" + adoValue(password);
}

QString ConnectionString::sqlServer(const QString& server, const QString& database,
                                    const QString& user, const QString& password) {
  return "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=" + adoValue(user) + ";Password=" +
         adoValue(password) + ";Initial Catalog=" + adoValue(database) + ";Data Source=" + adoValue(server);
}

QString ConnectionString::sqlServerStartup(const QString& server, const QString& database,
                                           const QString& user, const QString& password) {
  return "Provider=SQLOLEDB.1;Password=" + adoValue(password) + ";Persist Security Info=True;User ID=" +
         adoValue(user) + ";Initial Catalog=" + adoValue(database) + ";Data Source=" + adoValue(server) +
         ";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;"
         "Use Encryption for Data=False;Tag with column collation when possible=False";
}

QString ConnectionString::postgres(const QString& host, int port, const QString& database,
                                   const QString& user, const QString& password) {
  return "Provider=PostgreSQL;Host=" + adoValue(host) + ";Port=" + QString::number(port) +
         ";Database=" + adoValue(database) + ";User ID=" + adoValue(user) + ";Password=" + adoValue(password);
}

QString ConnectionString::dBaseFolder(const QString& folder) {
  return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=[CollatingSequence="
         "ASCII;DBQ=" + adoValue(folder) + ";DefaultDir=" + adoValue(folder) +
         ";Deleted=0;Driver={Microsoft dBase Driver (*.dbf)};FIL=dBase 5.0;]";
}

QString ConnectionString::foxProFolder(const QString& folder) {
  return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=Driver={Microsoft "
         "Visual FoxPro Driver};UID=;SourceDB=" + adoValue(folder) +
         ";SourceType=DBF;Exclusive=No;BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted=Yes;";
}

QString ConnectionString::dBaseDialogFolder(const QString& folder) {
  return "Provider=MSDASQL.1;Driver=Microsoft Visual FoxPro Driver; SourceDb=" + adoValue(folder) +
         "; SourceType=DBF";
}

QString ConnectionString::paradoxDsn() {
  return "Provider=MSDASQL.1;Persist Security Info=False;Data Source=ProdoxDBFile";
}

QString ConnectionString::excelWorkbook(const QString& path) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Extended Properties=Excel "
         "8.0 ;Data Source=" + adoValue(path);
}

QString ConnectionString::fileDsn(const QString& path) { return "filedsn=" + adoValue(path); }

}  // namespace qor::data
