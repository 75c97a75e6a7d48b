#include "platform/data/RowsetXml.h"

#include <QSaveFile>
#include <QSet>
#include <QXmlStreamWriter>

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowsetXmlTypes.h"

namespace qor::data {

namespace {

// An XML name (NCName): a letter or "_" first, then letters, digits, ".", "-" and "_".
bool isXmlName(const QString& name) {
  if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_')) return false;
  for (const QChar c : name)
    if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_')) return false;
  // Names starting with "xml" are reserved.
  return !name.startsWith(QStringLiteral("xml"), Qt::CaseInsensitive);
}

struct Column {
  int field = 0;
  QString attribute;  // the name used in z:row
  QString fieldName;
  rowset::ColumnType type;
  bool nullable = true;
};

QList<Column> columnsOf(const Recordset& records, const QStringList& leftOutFields) {
  QSet<QString> taken;
  for (int i = 0; i < records.fieldCount(); ++i) taken.insert(records.field(i).name.toLower());
  QList<Column> columns;
  for (int i = 0; i < records.fieldCount(); ++i) {
    const Field& field = records.field(i);
    if (leftOutFields.contains(field.name, Qt::CaseInsensitive)) continue;
    QString attribute = field.name;
    if (!isXmlName(attribute)) {
      attribute = QStringLiteral("c%1").arg(i + 1);
      while (taken.contains(attribute.toLower())) attribute += u'_';
      taken.insert(attribute.toLower());
    }
    columns.append(
        {i, attribute, field.name, rowset::columnType(field.kind, field.size), !field.required});
  }
  return columns;
}

void writeSchema(QXmlStreamWriter& xml, const QList<Column>& columns) {
  xml.writeStartElement(QStringLiteral("s:Schema"));
  xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
  xml.writeStartElement(QStringLiteral("s:ElementType"));
  xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
  xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const Column& column = columns[i];
    xml.writeStartElement(QStringLiteral("s:AttributeType"));
    xml.writeAttribute(QStringLiteral("name"), column.attribute);
    if (column.attribute != column.fieldName)
      xml.writeAttribute(QStringLiteral("rs:name"), column.fieldName);
    xml.writeAttribute(QStringLiteral("rs:number"), QString::number(i + 1));
    if (column.nullable) xml.writeAttribute(QStringLiteral("rs:nullable"), QStringLiteral("true"));
    xml.writeEmptyElement(QStringLiteral("s:datatype"));
    xml.writeAttribute(QStringLiteral("dt:type"), column.type.type);
    if (!column.type.dbType.isEmpty())
      xml.writeAttribute(QStringLiteral("rs:dbtype"), column.type.dbType);
    xml.writeAttribute(QStringLiteral("dt:maxLength"), QString::number(column.type.maxLength));
    if (column.type.isLong) xml.writeAttribute(QStringLiteral("rs:long"), QStringLiteral("true"));
    xml.writeEndElement();
  }
  xml.writeEmptyElement(QStringLiteral("s:extends"));
  xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
  xml.writeEndElement();
  xml.writeEndElement();
}

void writeRows(QXmlStreamWriter& xml, const Recordset& records, const QList<Column>& columns) {
  xml.writeStartElement(QStringLiteral("rs:data"));
  for (int row = 0; row < records.recordCount(); ++row) {
    xml.writeEmptyElement(QStringLiteral("z:row"));
    for (qsizetype i = 0; i < columns.size(); ++i) {
      const QVariant value = records.valueAt(row, columns[i].field);
      if (!value.isNull())
        xml.writeAttribute(columns[i].attribute, rowset::valueText(columns[i].type, value));
    }
  }
  xml.writeEndElement();
}

}  // namespace

void saveRowsetXml(const Recordset& records, const QString& path,
                   const QStringList& leftOutFields) {
  const QList<Column> columns = columnsOf(records, leftOutFields);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw DataError(QStringLiteral("无法创建文件 %1").arg(path), DataErrorKind::CannotOpen);
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.writeStartElement(QStringLiteral("xml"));
  xml.writeAttribute(QStringLiteral("xmlns:s"), rowset::kSchemaNamespace);
  xml.writeAttribute(QStringLiteral("xmlns:dt"), rowset::kTypeNamespace);
  xml.writeAttribute(QStringLiteral("xmlns:rs"), rowset::kRowsetNamespace);
  xml.writeAttribute(QStringLiteral("xmlns:z"), rowset::kRowNamespace);
  writeSchema(xml, columns);
  writeRows(xml, records, columns);
  xml.writeEndElement();
  if (xml.hasError() || !file.commit())
    throw DataError(QStringLiteral("无法创建文件 %1").arg(path), DataErrorKind::CannotOpen);
}

}  // namespace qor::data
