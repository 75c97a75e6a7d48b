#pragma once

#include <QString>
#include <memory>

class QVariant;

namespace qor::office {

// Writes a one-sheet Excel 97-2003 workbook (".xls", BIFF8 inside an OLE2 compound
// file). Text cells go to the shared string table as UTF-16, numbers (integers and
// floating point values) become number cells, any other value is written as its text;
// a null value or empty text leaves the cell empty. A cell holds at most kMaxCellText
// characters: longer text is cut to that length (never inside a surrogate pair) and
// warningString() says so after the save. One sheet holds at most 65536 rows × 256 columns,
// and the whole workbook stream must stay under kMaxCompoundStreamSize (about 6.7 MB);
// save() fails with a message beyond either limit.
class XlsWriter {
 public:
  static constexpr int kMaxCellText = 32767;
  static constexpr int kMaxRows = 65536;
  static constexpr int kMaxColumns = 256;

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
  // After a failed save: the data do not fit the format (rows, columns or file size), so a
  // larger format would take them; false when the file itself could not be written.
  bool exceededFormat() const;
  // After a successful save: what was written differently from what was set (cut texts),
  // for the caller to tell the user once; empty when the file holds every value whole.
  QString warningString() const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace qor::office
