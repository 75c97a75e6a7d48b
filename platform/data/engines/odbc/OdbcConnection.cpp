#include "platform/data/engines/odbc/OdbcConnection.h"

#include <sql.h>
#include <sqlext.h>
#include <QSqlField>

#include "platform/data/DataError.h"
#include "platform/data/engines/odbc/OdbcSource.h"

namespace qor::data {

OdbcConnection::OdbcConnection(const ConnectionString& source) {
  const OdbcSource odbc = odbcSource(source);
  database().setDatabaseName(odbc.databaseName);
  database().setUserName(odbc.user);
  database().setPassword(odbc.password);
  try {
    openDatabase();
  } catch (const DataError& error) {
    throw DataError(QStringLiteral("无法连接 ODBC 数据源 %1: %2").arg(odbc.name, error.message()),
                    DataErrorKind::CannotOpen, error.nativeCode());
  }
}

// QODBC reads SQL types into a few Qt types; the ODBC type number (the field's type id)
// tells the rest. Drivers that count a column name's length in UTF-8 bytes leave QODBC
// NULs after a Chinese name, which do not belong to it.
FieldRefinement OdbcConnection::fieldRefinement() const {
  return [](const QSqlField& column, Field& field) {
    while (field.name.endsWith(QChar(0))) field.name.chop(1);
    switch (column.typeID()) {
      case SQL_SMALLINT:
      case SQL_TINYINT:
        field.kind = FieldKind::Smallint;
        break;
      case SQL_BIT:
        field.kind = FieldKind::Boolean;
        break;
      case SQL_CHAR:
      case SQL_WCHAR:
        field.kind = FieldKind::FixedChar;
        break;
      case SQL_LONGVARCHAR:
      case SQL_WLONGVARCHAR:
        field.kind = FieldKind::Memo;
        break;
      case SQL_DECIMAL:
      case SQL_NUMERIC:
        field.kind = FieldKind::BCD;
        break;
      case SQL_BINARY:
        field.kind = FieldKind::Bytes;
        break;
      case SQL_VARBINARY:
        field.kind = FieldKind::VarBytes;
        break;
      default:
        break;
    }
  };
}

}  // namespace qor::data
