#pragma once

#include <QString>
#include <QVariant>

#include "platform/data/FieldKind.h"

namespace qor::data {

// The pieces of the rowset XML format shared by its writer and reader (RowsetXml.h).
namespace rowset {

inline const QString kSchemaNamespace = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
inline const QString kTypeNamespace = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
inline const QString kRowsetNamespace = QStringLiteral("urn:schemas-microsoft-com:rowset");
inline const QString kRowNamespace = QStringLiteral("#RowsetSchema");

// How a field is declared in the schema.
struct ColumnType {
  QString type;    // dt:type: "string", "int", "dateTime", "bin.hex", ...
  QString dbType;  // rs:dbtype where the dt:type alone is ambiguous ("currency"), or empty
  qint64 maxLength = 0;
  bool isLong = false;  // rs:long: memos and other large objects
};

ColumnType columnType(FieldKind kind, int size);

// A value as an attribute of z:row: numbers in C notation, dates "yyyy-mm-dd", date and
// time "yyyy-mm-ddThh:mm:ss", times "hh:mm:ss", booleans "1"/"0", large objects as hex.
QString valueText(const ColumnType& column, const QVariant& value);
// The value an attribute holds for a column of that type (dt:type, rs:dbtype); a text
// that does not read as the type stays text.
QVariant valueOfText(const QString& type, const QString& dbType, const QString& text);

}  // namespace rowset
}  // namespace qor::data
