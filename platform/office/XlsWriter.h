#pragma once

#include <QString>
#include <memory>

class QVariant;

namespace qor::office {

// Writes a one-sheet Excel 97-2003 workbook (".xls", BIFF8 inside an OLE2 compound
// file). Text cells go to the shared string table as UTF-16, numbers (integers and
// floating point values) become number cells, any other value is written as its text;
// a null value or empty text leaves the cell empty. One sheet holds at most 65536 rows × 256 columns,
// and the whole workbook stream must stay under kMaxCompoundStreamSize (about 6.7 MB);
// save() fails with a message beyond either limit.
class XlsWriter {
 public:
  explicit XlsWriter(const QString& sheetName = QStringLiteral("Sheet1"));
  ~XlsWriter();
  XlsWriter(const XlsWriter&) = delete;
  XlsWriter& operator=(const XlsWriter&) = delete;

  void setCell(int row, int column, const QVariant& value);
  // Width in characters of the default font.
  void setColumnWidth(int column, double characters);

  // Writes the file; false with errorString() when it cannot.
  bool save(const QString& path);
  QString errorString() const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace qor::office
