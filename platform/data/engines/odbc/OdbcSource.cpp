#include "platform/data/engines/odbc/OdbcSource.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/data/ConnectionString.h"
#include "platform/data/ConnectionStringSyntax.h"
#include "platform/data/DataError.h"
#include "platform/data/engines/odbc/OdbcAttributes.h"
#include "platform/settings/IniFile.h"

namespace qor::data {

namespace {

bool isKey(const QString& key, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) {
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
  });
}

// The first value of any of the keys, the pairs read in order.
QString firstOf(const ConnectionPairs& pairs, std::initializer_list<const char*> keys) {
  for (const auto& [key, value] : pairs)
    if (isKey(key, keys) && !value.isEmpty()) return value;
  return {};
}

QString withoutBraces(const QString& value) {
  return value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}'))
             ? value.mid(1, value.size() - 2)
             : value;
}

// The [ODBC] section of a file DSN.
ConnectionPairs fileDsnPairs(const QString& path) {
  settings::IniFile file(path);
  if (!QFileInfo(path).isFile() || !file.reload())
    throw DataError(QStringLiteral("无法读取数据链接文件 %1").arg(path), DataErrorKind::CannotOpen);
  ConnectionPairs pairs;
  for (const QString& key : file.keys(QStringLiteral("ODBC")))
    pairs.append({key, file.readString(QStringLiteral("ODBC"), key)});
  return pairs;
}

// "DRIVER={name};key=value;..." from the attributes that go to the driver, each key once;
// values in braces were written in ODBC's own form and stay so.
QString driverText(const QString& driver, const ConnectionPairs& pairs) {
  QString text = QStringLiteral("DRIVER={") + withoutBraces(driver) + QLatin1Char('}');
  QStringList written;
  for (const auto& [key, value] : pairs) {
    if (isKey(key, {"Driver", "DSN", "FILEDSN", "Data Source", "UID", "PWD", "User ID", "User",
                    "Password", "Provider", "Persist Security Info", "Extended Properties"}) ||
        written.contains(key, Qt::CaseInsensitive))
      continue;
    written << key;
    const bool braced = value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}'));
    text +=
        QLatin1Char(';') + key + QLatin1Char('=') + (braced ? value : odbcAttributeValue(value));
  }
  return text;
}

}  // namespace

OdbcSource odbcSource(const ConnectionString& connection) {
  // The string's own pairs come first (those of "Extended Properties" follow them), then
  // the file DSN's, so the first of a key wins.
  ConnectionPairs pairs = parseConnectionPairs(connection.text());
  const QString filePath = connection.path();
  if (!filePath.isEmpty()) pairs += fileDsnPairs(filePath);

  OdbcSource source;
  source.user = odbcAttributeValue(firstOf(pairs, {"UID", "User ID", "User"}));
  source.password = odbcAttributeValue(firstOf(pairs, {"PWD", "Password"}));
  if (const QString driver = firstOf(pairs, {"Driver"}); !driver.isEmpty()) {
    source.name = filePath.isEmpty() ? withoutBraces(driver) : filePath;
    source.databaseName = driverText(driver, pairs);
    return source;
  }
  const QString dsn = firstOf(pairs, {"DSN", "Data Source"});
  if (dsn.isEmpty())
    throw DataError(QStringLiteral("数据链接文件 %1 既未指定驱动程序也未指定数据源").arg(filePath),
                    DataErrorKind::CannotOpen);
  source.name = filePath.isEmpty() ? dsn : filePath;
  source.databaseName = dsn;
  return source;
}

}  // namespace qor::data
