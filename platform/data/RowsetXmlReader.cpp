#include "platform/data/RowsetXml.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include "platform/data/DataError.h"
#include "platform/data/HeldControls.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowsetXmlTypes.h"

namespace qor::data {

namespace {

struct FileColumn {
  QString fieldName;  // rs:name, or the attribute name without one
  QString type = QStringLiteral("string");
  QString dbType;
};

struct RowsetFile {
  QList<QString> attributes;            // in schema order
  QHash<QString, FileColumn> columns;   // by attribute name
  QList<QHash<QString, QString>> rows;  // attribute name -> text
};

[[noreturn]] void notARowsetFile(const QString& path, const QString& reason) {
  throw DataError(QStringLiteral("文件不是记录集XML文件，无法导入：%1\r\n%2").arg(path, reason),
                  DataErrorKind::BadInput);
}

bool is(const QXmlStreamReader& xml, const QString& ns, const char* name) {
  return xml.namespaceUri() == ns && xml.name() == QLatin1String(name);
}

void readColumn(QXmlStreamReader& xml, RowsetFile& file) {
  const QXmlStreamAttributes attributes = xml.attributes();
  const QString attribute = attributes.value(QStringLiteral("name")).toString();
  FileColumn column;
  const QString realName =
      attributes.value(rowset::kRowsetNamespace, QStringLiteral("name")).toString();
  column.fieldName = realName.isEmpty() ? attribute : realName;
  // The type stands on the column itself or on its s:datatype.
  auto takeType = [&column](const QXmlStreamAttributes& from) {
    if (from.hasAttribute(rowset::kTypeNamespace, QStringLiteral("type")))
      column.type = from.value(rowset::kTypeNamespace, QStringLiteral("type")).toString();
    if (from.hasAttribute(rowset::kRowsetNamespace, QStringLiteral("dbtype")))
      column.dbType = from.value(rowset::kRowsetNamespace, QStringLiteral("dbtype")).toString();
  };
  takeType(attributes);
  while (xml.readNextStartElement()) {
    if (is(xml, rowset::kSchemaNamespace, "datatype")) takeType(xml.attributes());
    xml.skipCurrentElement();
  }
  file.attributes.append(attribute);
  file.columns.insert(attribute, column);
}

RowsetFile readRowsetFile(const QString& path) {
  QFile input(path);
  if (!input.open(QIODevice::ReadOnly))
    throw DataError(QStringLiteral("无法打开文件 %1").arg(path), DataErrorKind::CannotOpen);
  QXmlStreamReader xml(&input);
  RowsetFile file;
  bool schemaSeen = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (is(xml, rowset::kSchemaNamespace, "AttributeType")) {
      readColumn(xml, file);
      schemaSeen = true;
    } else if (is(xml, rowset::kRowNamespace, "row")) {
      QHash<QString, QString> row;
      for (const QXmlStreamAttribute& attribute : xml.attributes())
        if (attribute.namespaceUri().isEmpty())
          row.insert(attribute.name().toString(), attribute.value().toString());
      file.rows.append(row);
    }
  }
  if (xml.hasError()) notARowsetFile(path, xml.errorString());
  if (!schemaSeen) notARowsetFile(path, QStringLiteral("没有 s:Schema 字段说明"));
  return file;
}

bool isAssignable(const Field& field) {
  return !field.calculated && !field.readOnly && field.kind != FieldKind::AutoInc;
}

// A date-and-time read for a date field is the date; the rest is the field's business.
QVariant forField(const Field& field, const QVariant& value) {
  if (field.kind == FieldKind::Date && value.typeId() == QMetaType::QDateTime)
    return value.toDate();
  return value;
}

}  // namespace

RowsetXmlImport loadRowsetXml(const QString& path, Recordset& records) {
  const RowsetFile file = readRowsetFile(path);
  RowsetXmlImport imported;
  QHash<QString, int> fieldOf;  // attribute -> field
  for (const QString& attribute : file.attributes) {
    const int field = records.fieldIndex(file.columns.value(attribute).fieldName);
    if (field < 0)
      imported.leftOutColumns << file.columns.value(attribute).fieldName;
    else if (isAssignable(records.field(field)))
      fieldOf.insert(attribute, field);
  }
  if (imported.leftOutColumns.size() == file.attributes.size())
    throw DataError(QStringLiteral("导入的数据和当前表数据结构不同，导入失败！"),
                    DataErrorKind::BadInput);

  HeldControls held(records);
  for (const QHash<QString, QString>& row : file.rows) {
    records.append();
    try {
      for (auto value = row.begin(); value != row.end(); ++value) {
        const int field = fieldOf.value(value.key(), -1);
        if (field < 0) continue;
        const FileColumn& column = file.columns[value.key()];
        records.setValue(field,
                         forField(records.field(field),
                                  rowset::valueOfText(column.type, column.dbType, value.value())));
      }
      records.post();
    } catch (...) {
      records.cancel();
      throw;
    }
    ++imported.records;
  }
  return imported;
}

}  // namespace qor::data
