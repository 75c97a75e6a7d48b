#pragma once

#include <QString>
#include <QStringList>

namespace qor::data {

class Recordset;

// The XML persistence format of ADO recordsets ("rowset" files, .xml): the root element
// "xml" declares the prefixes s, dt, rs and z; the schema "RowsetSchema" describes each
// field (s:AttributeType with its name, rs:number and an s:datatype giving dt:type and
// dt:maxLength); then rs:data holds one z:row element per record with one attribute per
// field that is not null. UTF-8. A field whose name is no XML name goes by an alias
// ("c" + its number) with its real name in rs:name.

// Writes every visible record of an open recordset, all fields but those named in
// leftOutFields (any case), in the order shown. Throws DataError (CannotOpen) when the file
// cannot be written.
void saveRowsetXml(const Recordset& records, const QString& path,
                   const QStringList& leftOutFields = {});

struct RowsetXmlImport {
  int records = 0;
  QStringList leftOutColumns;  // columns of the file that name no field, in file order
};

// Appends and posts one record per z:row of such a file, matching the file's columns to
// the fields by name (without case); auto-numbers, calculated and read-only fields are
// left to the table. Throws DataError: BadInput "导入的数据和当前表数据结构不同，导入失败！"
// when no column names a field, BadInput when the file is no rowset file (nothing is
// imported then), CannotOpen when it cannot be read; a record the table refuses stops the
// import with the table's error, the records before it kept.
RowsetXmlImport loadRowsetXml(const QString& path, Recordset& records);

}  // namespace qor::data
