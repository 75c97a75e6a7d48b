#include "platform/office/XlsWriter.h"

#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QVariant>
#include <QtEndian>
#include <set>

#include "platform/data/VariantTypes.h"
#include "platform/office/CompoundFile.h"
#include "platform/office/ExportFile.h"

namespace qor::office {

namespace {

constexpr int kMaxRows = XlsWriter::kMaxRows;
constexpr int kMaxColumns = XlsWriter::kMaxColumns;
constexpr int kMaxRecordBody = 8224;
constexpr quint16 kCellXf = 15;  // the first cell format after the 15 style formats

namespace rec {
constexpr quint16 Bof = 0x0809, Eof = 0x000A, Codepage = 0x0042, Window1 = 0x003D, Font = 0x0031,
                  Xf = 0x00E0, Style = 0x0293, BoundSheet = 0x0085, Sst = 0x00FC, Continue = 0x003C,
                  ExtSst = 0x00FF, Dimensions = 0x0200, Window2 = 0x023E, ColInfo = 0x007D,
                  LabelSst = 0x00FD, Number = 0x0203;
}

void add16(QByteArray& data, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  data.append(bytes, 2);
}
void add32(QByteArray& data, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  data.append(bytes, 4);
}
void addDouble(QByteArray& data, double value) {
  char bytes[8];
  qToLittleEndian(value, bytes);
  data.append(bytes, 8);
}
void addUtf16(QByteArray& data, const QString& text) {
  for (QChar c : text) add16(data, c.unicode());
}

// The record stream of the workbook; offsets are needed for the sheet position and the
// string-table index.
class BiffStream {
 public:
  void record(quint16 type, const QByteArray& body) {
    add16(bytes_, type);
    add16(bytes_, quint16(body.size()));
    bytes_ += body;
  }
  qsizetype size() const { return bytes_.size(); }
  QByteArray& bytes() { return bytes_; }

 private:
  QByteArray bytes_;
};

QByteArray bof(quint16 kind) {
  QByteArray body;
  add16(body, 0x0600);  // BIFF8
  add16(body, kind);    // 0x0005 workbook globals, 0x0010 worksheet
  add16(body, 0x0DBB);  // build
  add16(body, 0x07CC);  // year
  add32(body, 0);
  add32(body, 0x00000006);  // lowest version that can read the file: Excel 97
  return body;
}

QByteArray font() {
  QByteArray body;
  add16(body, 200);        // 10 pt, in twentieths of a point
  add16(body, 0);          // no attributes
  add16(body, 0x7FFF);     // automatic colour
  add16(body, 400);        // normal weight
  add16(body, 0);          // no super/subscript
  body.append('\0');       // no underline
  body.append('\0');       // family
  body.append(char(134));  // GB2312 character set
  body.append('\0');
  const QString name = QStringLiteral("宋体");
  body.append(char(name.size()));
  body.append('\x01');  // UTF-16 characters
  addUtf16(body, name);
  return body;
}

QByteArray xf(bool styleFormat) {
  QByteArray body;
  add16(body, 0);                                // font 0
  add16(body, 0);                                // number format "General"
  add16(body, styleFormat ? 0xFFF5 : 0x0001);    // locked; style: parent 0xFFF
  body.append('\x20');                           // bottom-aligned, general horizontal
  body.append('\0');                             // no rotation
  body.append('\0');                             // no indent
  body.append(char(styleFormat ? 0xF4 : 0x00));  // attributes the format defines itself
  add32(body, 0);                                // no borders
  add32(body, 0);
  add16(body, 0x20C0);  // automatic pattern colours
  return body;
}

QByteArray window1() {
  QByteArray body;
  for (quint16 v : {0, 0, 0x3A5C, 0x23BE, 0x0038, 0, 0, 1, 0x0258}) add16(body, v);
  return body;
}

QByteArray window2() {
  QByteArray body;
  add16(body, 0x06B6);  // grid lines, headers, zeros, outline symbols; sheet selected and shown
  add16(body, 0);
  add16(body, 0);
  add16(body, 64);  // automatic grid line colour
  add16(body, 0);
  add16(body, 0);
  add16(body, 0);
  add32(body, 0);
  return body;
}

// The shared string table, split into CONTINUE records at the record size limit. A
// string that fits in one record starts a new one rather than being cut (some readers,
// FreeXL among them, stumble over cut strings); only a string longer than a record is
// cut, each piece after the first carrying its character-width flag again. The EXTSST
// index after the table points at every eighth string.
void writeSharedStrings(BiffStream& stream, const QStringList& strings, int totalUses) {
  const int perBucket = qMax(8, int((strings.size() + 127) / 128));
  QByteArray index;
  add16(index, quint16(perBucket));

  QByteArray body;
  add32(body, quint32(totalUses));
  add32(body, quint32(strings.size()));
  quint16 recordType = rec::Sst;
  auto flush = [&] {
    stream.record(recordType, body);
    body.clear();
    recordType = rec::Continue;
  };
  for (int i = 0; i < strings.size(); ++i) {
    const QString& text = strings.at(i);
    const qsizetype whole = 3 + 2 * text.size();
    const bool fitsFreshRecord = whole <= kMaxRecordBody;
    if ((fitsFreshRecord && body.size() + whole > kMaxRecordBody) ||
        body.size() + 3 + (text.isEmpty() ? 0 : 2) > kMaxRecordBody)
      flush();
    if (i % perBucket == 0) {
      add32(index, quint32(stream.size() + 4 + body.size()));
      add16(index, quint16(4 + body.size()));
      add16(index, 0);
    }
    add16(body, quint16(text.size()));
    body.append('\x01');
    qsizetype done = 0;
    while (done < text.size()) {
      const qsizetype room = (kMaxRecordBody - body.size()) / 2;
      const qsizetype take = qMin(room, text.size() - done);
      addUtf16(body, text.mid(done, take));
      done += take;
      if (done < text.size()) {
        flush();
        body.append('\x01');
      }
    }
  }
  flush();
  stream.record(rec::ExtSst, index);
}

}  // namespace

struct XlsWriter::Private {
  QString sheetName;
  QMap<QPair<int, int>, QVariant> cells;  // (row, column), in the row order BIFF wants
  QMap<int, double> columnWidths;
  QString error;
  bool outOfRange = false;
  bool exceededFormat = false;         // the last save failed on a limit of the format
  std::set<QPair<int, int>> cutCells;  // (row, column) of texts cut to a cell's size

  QVariant cellValue(int row, int column, const QVariant& value);

  QByteArray workbookStream() const;
};

QByteArray XlsWriter::Private::workbookStream() const {
  QStringList strings;
  QHash<QString, int> stringIndex;
  int stringUses = 0;
  int lastRow = -1, lastColumn = -1;
  for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
    lastRow = qMax(lastRow, it.key().first);
    lastColumn = qMax(lastColumn, it.key().second);
    if (data::isNumberVariant(it.value())) continue;
    const QString text = it.value().toString();
    ++stringUses;
    if (!stringIndex.contains(text)) {
      stringIndex.insert(text, int(strings.size()));
      strings.append(text);
    }
  }

  BiffStream stream;
  stream.record(rec::Bof, bof(0x0005));
  QByteArray codepage;
  add16(codepage, 1200);  // UTF-16
  stream.record(rec::Codepage, codepage);
  stream.record(rec::Window1, window1());
  for (int i = 0; i < 4; ++i) stream.record(rec::Font, font());  // index 4 is never used
  for (int i = 0; i < kCellXf; ++i) stream.record(rec::Xf, xf(true));
  stream.record(rec::Xf, xf(false));
  QByteArray normalStyle;
  add16(normalStyle, 0x8000);  // built-in style on format 0
  normalStyle.append('\0');    // "Normal"
  normalStyle.append('\xFF');
  stream.record(rec::Style, normalStyle);

  QByteArray sheetEntry;
  add32(sheetEntry, 0);  // position of the sheet, filled in below
  add16(sheetEntry, 0);  // visible worksheet
  const QString name = sheetName.left(31);
  sheetEntry.append(char(name.size()));
  sheetEntry.append('\x01');
  addUtf16(sheetEntry, name);
  const qsizetype sheetEntryOffset = stream.size() + 4;
  stream.record(rec::BoundSheet, sheetEntry);
  writeSharedStrings(stream, strings, stringUses);
  stream.record(rec::Eof, {});

  qToLittleEndian(quint32(stream.size()), stream.bytes().data() + sheetEntryOffset);
  stream.record(rec::Bof, bof(0x0010));
  for (auto it = columnWidths.cbegin(); it != columnWidths.cend(); ++it) {
    QByteArray info;
    add16(info, quint16(it.key()));
    add16(info, quint16(it.key()));
    add16(info, quint16(qBound(0.0, it.value() * 256, 65535.0)));
    add16(info, kCellXf);
    add16(info, 0);
    add16(info, 0);
    stream.record(rec::ColInfo, info);
  }
  QByteArray dimensions;
  add32(dimensions, 0);
  add32(dimensions, quint32(lastRow + 1));
  add16(dimensions, 0);
  add16(dimensions, quint16(lastColumn + 1));
  add16(dimensions, 0);
  stream.record(rec::Dimensions, dimensions);
  stream.record(rec::Window2, window2());
  for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
    QByteArray cell;
    add16(cell, quint16(it.key().first));
    add16(cell, quint16(it.key().second));
    add16(cell, kCellXf);
    if (data::isNumberVariant(it.value())) {
      addDouble(cell, it.value().toDouble());
      stream.record(rec::Number, cell);
    } else {
      add32(cell, quint32(stringIndex.value(it.value().toString())));
      stream.record(rec::LabelSst, cell);
    }
  }
  stream.record(rec::Eof, {});
  return stream.bytes();
}

XlsWriter::XlsWriter(const QString& sheetName) : d(std::make_unique<Private>()) {
  d->sheetName = sheetName;
}

XlsWriter::~XlsWriter() = default;

void XlsWriter::setCell(int row, int column, const QVariant& value) {
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) {
    d->outOfRange = true;
    return;
  }
  d->cutCells.erase({row, column});
  // Empty text is an empty cell: an empty shared string is legal but trips some readers.
  if (value.isNull() || (!data::isNumberVariant(value) && value.toString().isEmpty()))
    d->cells.remove({row, column});
  else
    d->cells.insert({row, column}, d->cellValue(row, column, value));
}

QVariant XlsWriter::Private::cellValue(int row, int column, const QVariant& value) {
  if (data::isNumberVariant(value)) return value;
  const QString text = value.toString();
  if (text.size() <= kMaxCellText) return value;
  cutCells.insert({row, column});
  const bool splitsPair = text.at(kMaxCellText - 1).isHighSurrogate();
  return text.left(splitsPair ? kMaxCellText - 1 : kMaxCellText);
}

void XlsWriter::setColumnWidth(int column, double characters) {
  if (column >= 0 && column < kMaxColumns) d->columnWidths.insert(column, characters);
}

bool XlsWriter::save(const QString& path) {
  d->error.clear();
  d->exceededFormat = true;
  if (d->outOfRange) {
    d->error =
        QStringLiteral("Excel工作表最多%1行、%2列，数据超出范围。").arg(kMaxRows).arg(kMaxColumns);
    return false;
  }
  const QByteArray stream = d->workbookStream();
  if (stream.size() > kMaxCompoundStreamSize) {
    d->error = QStringLiteral("Excel文件不能超过%1字节，数据太多。").arg(kMaxCompoundStreamSize);
    return false;
  }
  d->exceededFormat = false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(compoundFileWithStream(QStringLiteral("Workbook"), stream)) < 0 ||
      !file.commit()) {
    d->error = cannotWriteText(path, file.errorString());
    return false;
  }
  return true;
}

QString XlsWriter::errorString() const { return d->error; }

bool XlsWriter::exceededFormat() const { return !d->error.isEmpty() && d->exceededFormat; }

QString XlsWriter::warningString() const {
  if (d->cutCells.empty()) return {};
  const auto [row, column] = *d->cutCells.begin();
  return QStringLiteral(
             "%1个单元格的文字超过Excel单元格的上限%2个字符，已截断保存(第一个在第%3行第%4列)。")
      .arg(d->cutCells.size())
      .arg(kMaxCellText)
      .arg(row + 1)
      .arg(column + 1);
}

}  // namespace qor::office
