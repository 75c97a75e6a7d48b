#pragma once

#include <QDate>
#include <QFile>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"

namespace qor::test {

// Debian's SQLite ODBC driver: a real ODBC driver the tests reach without a server.
inline QString sqliteOdbcDriver() { return QStringLiteral(QOR_SQLITE_ODBC_DRIVER); }

// A SQLite file holding the table 设备: Chinese text, an integer, a double, a date and a
// null memo; the key "编号" lets a grid write its rows back.
inline void writeEquipmentDatabase(const QString& path) {
  QFile::remove(path);
  data::Connection db;
  db.create(data::ConnectionString::libraryFile(path, {}));
  db.exec(
      "create table 设备 (编号 integer primary key, 名称 varchar(20), 数量 integer, "
      "单价 double, 购入 date, 备注 text)");
  db.exec("insert into 设备 values (1, '激光打印机', 3, 1234.5, '2006-03-04', null)");
  db.exec("insert into 设备 values (2, '扫描仪', 1, 880.25, '2007-11-20', '借给财务')");
}

// A file DSN: the [ODBC] section naming a driver (a name of odbcinst.ini or the driver's
// library) and the SQLite file it opens.
inline void writeFileDsn(const QString& path, const QString& driver, const QString& database) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(("[ODBC]\nDRIVER=" + driver + "\nDatabase=" + database + "\n").toUtf8());
}

}  // namespace qor::test
