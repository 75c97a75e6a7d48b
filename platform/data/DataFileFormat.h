#pragma once

#include <QByteArray>
#include <QString>

namespace qor::data {

// The kind of data file a file holds, told by its first bytes whatever its name says.
enum class DataFileFormat {
  Unknown,   // none of the kinds below (a text file such as a file DSN, or no file)
  Sqlite,    // a SQLite database: the libraries of this system
  Access,    // a Jet (.mdb) or ACE (.accdb) database
  Excel97,   // an OLE2 compound file: the Excel 97-2003 workbook (.xls)
  ExcelXml,  // a zip package: the Excel 2007 workbook (.xlsx)
  DBase,     // a dBase or FoxPro table (.dbf)
  Paradox,   // a Paradox table (.db)
};

// Tells the format from a file's opening bytes.
class DataFileSniffer {
 public:
  // The format of the file at path; Unknown when it cannot be read.
  static DataFileFormat formatOf(const QString& path);
  // The format of a file starting with these bytes (the first kHeaderBytes or fewer).
  static DataFileFormat formatOfHeader(const QByteArray& header);

  static constexpr int kHeaderBytes = 64;
};

}  // namespace qor::data
