#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>
// pxlib's header does not declare its functions as C ones for C++.
extern "C" {
#include <paradox.h>
}

#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/engines/foreign/FileSources.h"
#include "platform/data/engines/foreign/ForeignSource.h"
#include "platform/data/engines/foreign/ParadoxBlobFile.h"
#include "platform/data/engines/foreign/TableFiles.h"
#include "platform/text/Encoding.h"

namespace qor::data {

namespace {

// The fixed part of the header every Paradox file starts with.
constexpr qint64 kFixedHeaderLength = 0x58;
// Paradox counts days from 1 January of the year 1 as day 1.
constexpr qint64 kJulianDayOfDayZero = 1721425;
constexpr qint64 kMsecsPerDay = 86400000;

// pxlib tells its errors to a handler; the source says in its own words which file failed.
void ignorePxlibError(pxdoc_t*, int, const char*, void*) {}

struct StreamClose {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
struct DocDelete {
  void operator()(pxdoc_t* doc) const { PX_delete(doc); }
};

// A table file opened by pxlib. pxlib's own opening asks for write access, so the file is
// opened here for reading and handed over.
class ParadoxFile {
 public:
  explicit ParadoxFile(const QString& path)
      : stream_(std::fopen(QFile::encodeName(path).constData(), "rb")),
        doc_(PX_new3(ignorePxlibError, nullptr, nullptr, nullptr, nullptr)) {
    if (!stream_ || !doc_ || QFileInfo(path).size() < kFixedHeaderLength ||
        PX_open_fp(doc_.get(), stream_.get()) < 0 || !isWholeTable(path))
      throw DataError(QStringLiteral("无法读取 Paradox 表，它已损坏或不是 Paradox 文件: ") + path,
                      DataErrorKind::CannotOpen);
  }

  pxdoc_t* doc() const { return doc_.get(); }
  const pxhead_t& head() const { return *doc_->px_head; }

 private:
  // A table (not an index) whose fields fill its records and whose data blocks are all in
  // the file: a file cut off in a copy would read as records of whatever follows.
  bool isWholeTable(const QString& path) const {
    const pxhead_t& h = head();
    if (h.px_filetype != pxfFileTypIndexDB && h.px_filetype != pxfFileTypNonIndexDB) return false;
    qint64 fieldsLength = 0;
    for (int i = 0; i < h.px_numfields; ++i) {
      if (h.px_fields[i].px_flen <= 0) return false;
      fieldsLength += h.px_fields[i].px_flen;
    }
    const qint64 blockSize = qint64(h.px_maxtablesize) * 0x400;
    return h.px_recordsize > 0 && fieldsLength == h.px_recordsize &&
           h.px_headersize >= kFixedHeaderLength &&
           QFileInfo(path).size() >= h.px_headersize + qint64(h.px_fileblocks) * blockSize;
  }

  std::unique_ptr<std::FILE, StreamClose> stream_;
  std::unique_ptr<pxdoc_t, DocDelete> doc_;  // closed before its stream
};

// The type word of a column kind; the field kinds are read from it (FieldKind.h).
QString declaredType(const pxfield_t& field) {
  switch (field.px_ftype) {
    case pxfAlpha:
      return QStringLiteral("varchar(%1)").arg(field.px_flen);
    case pxfDate:
      return QStringLiteral("date");
    case pxfShort:
      return QStringLiteral("smallint");
    case pxfLong:
      return QStringLiteral("integer");
    case pxfCurrency:
      return QStringLiteral("currency");
    case pxfNumber:
      return QStringLiteral("double");
    case pxfLogical:
      return QStringLiteral("bit");
    // A formatted memo is read as the text it holds.
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
      return QStringLiteral("memo");
    case pxfBLOb:
      return QStringLiteral("longbinary");
    case pxfGraphic:
      return QStringLiteral("graphic");
    case pxfOLE:
      return QStringLiteral("ole");
    case pxfTime:
      return QStringLiteral("time");
    case pxfTimestamp:
      return QStringLiteral("datetime");
    case pxfAutoInc:
      return QStringLiteral("autoinc");
    case pxfBCD:
      return QStringLiteral("numeric(32,%1)").arg(field.px_fdc);
    case pxfBytes:
      return QStringLiteral("binary(%1)").arg(field.px_flen);
    default:
      return {};
  }
}

// The iconv name of the table's DOS code page; a table that names none is read as GBK,
// the code page of the Chinese Paradox programs these files come from. Text is decoded here:
// pxlib's own conversion writes into a buffer the size of the cell, too small for GBK text
// as UTF-8.
QByteArray codePageOf(const pxhead_t& head) {
  return head.px_doscodepage > 0 ? "CP" + QByteArray::number(head.px_doscodepage)
                                 : QByteArray("GBK");
}

// One column of a table file: where its cell is in the record and how it is read.
struct ParadoxColumn {
  int offset;
  int length;
  char type;
  int decimals;  // of BCD columns
};

struct ParadoxTable {
  QString path;
  QString blobPath;  // empty without a blob file
  QByteArray codePage;
  std::vector<ParadoxColumn> columns;
};

QDate paradoxDate(qint64 days) { return QDate::fromJulianDay(days + kJulianDayOfDayZero); }

QDateTime paradoxTimestamp(double msecs) {
  const qint64 whole = qint64(msecs);
  return QDateTime(paradoxDate(whole / kMsecsPerDay),
                   QTime::fromMSecsSinceStartOfDay(int(whole % kMsecsPerDay)));
}

// pxlib writes BCD numbers with the locale's decimal point, always `decimals` digits after it.
QVariant bcdNumber(pxdoc_t* doc, char* cell, int decimals) {
  char* text = nullptr;
  if (PX_get_data_bcd(doc, reinterpret_cast<unsigned char*>(cell), decimals, &text) <= 0 || !text)
    return {};
  QByteArray number(text);
  doc->free(doc, text);
  const qsizetype point = number.size() - decimals - 1;
  if (point > 0) number[point] = '.';
  bool isNumber = false;
  const double value = number.toDouble(&isNumber);
  return isNumber ? QVariant(value) : QVariant();
}

class ParadoxCursor final : public ForeignCursor {
 public:
  explicit ParadoxCursor(const ParadoxTable& table)
      : table_(table),
        file_(table.path),
        decoder_(table.codePage),
        blobs_(table.blobPath),
        record_(qsizetype(file_.head().px_recordsize), '\0') {}

  // Records past the used part of each data block are deleted ones; pxlib reads only the
  // records in use.
  bool next() override {
    int deleted = 0;
    return ++number_ < file_.head().px_numrecords &&
           PX_get_record2(file_.doc(), number_, record_.data(), &deleted, nullptr) != nullptr;
  }

  QVariant value(int column) const override {
    const ParadoxColumn& c = table_.columns[size_t(column)];
    char* cell = record_.data() + c.offset;
    // An empty cell is all zero bytes, whatever its kind; pxlib's own test misses empty long
    // integers (it reads eight bytes of a four-byte cell).
    if (std::all_of(cell, cell + c.length, [](char byte) { return byte == 0; })) return {};
    pxdoc_t* doc = file_.doc();
    switch (c.type) {
      case pxfAlpha:
        return decoder_.decode(QByteArray(cell, qstrnlen(cell, uint(c.length))));
      case pxfShort: {
        short int number = 0;
        PX_get_data_short(doc, cell, c.length, &number);
        return int(number);
      }
      case pxfLogical: {
        char yes = 0;
        PX_get_data_byte(doc, cell, c.length, &yes);
        return yes != 0;
      }
      case pxfLong:
      case pxfAutoInc:
      case pxfDate:
      case pxfTime: {
        long number = 0;
        PX_get_data_long(doc, cell, c.length, &number);
        if (c.type == pxfDate) return paradoxDate(number);
        if (c.type == pxfTime) return QTime::fromMSecsSinceStartOfDay(int(number));
        return qlonglong(number);
      }
      case pxfNumber:
      case pxfCurrency:
      case pxfTimestamp: {
        double number = 0;
        PX_get_data_double(doc, cell, c.length, &number);
        return c.type == pxfTimestamp ? QVariant(paradoxTimestamp(number)) : QVariant(number);
      }
      case pxfBCD:
        return bcdNumber(doc, cell, c.decimals);
      case pxfBytes:
        return QByteArray(cell, c.length);
      case pxfMemoBLOb:
      case pxfFmtMemoBLOb: {
        const QByteArray text = blobs_.read(cell, c.length, ParadoxBlobFile::Kind::Plain);
        return text.isEmpty() ? QVariant() : QVariant(decoder_.decode(text));
      }
      default: {
        const QByteArray bytes = blobs_.read(
            cell, c.length,
            c.type == pxfGraphic ? ParadoxBlobFile::Kind::Graphic : ParadoxBlobFile::Kind::Plain);
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
      }
    }
  }

 private:
  const ParadoxTable& table_;
  ParadoxFile file_;
  text::CodePageDecoder decoder_;
  mutable ParadoxBlobFile blobs_;  // reading moves its file position
  mutable QByteArray record_;      // pxlib's readers take cells they do not change as char*
  int number_ = -1;
};

class ParadoxFolderSource final : public ForeignSource {
 public:
  explicit ParadoxFolderSource(const QFileInfoList& files) {
    for (const QFileInfo& file : files) addTable(file);
  }

  QString formatName() const override { return QStringLiteral("Paradox 表(*.db)"); }
  const std::vector<ForeignTable>& tables() const override { return tables_; }
  std::unique_ptr<ForeignCursor> openCursor(int table) const override {
    return std::make_unique<ParadoxCursor>(files_.at(size_t(table)));
  }

 private:
  // Table names compare without case, so of "a.db" and "A.DB" the first is the table.
  void addTable(const QFileInfo& file) {
    for (const ForeignTable& table : tables_)
      if (table.name.compare(file.completeBaseName(), Qt::CaseInsensitive) == 0) return;
    const ParadoxFile opened(file.filePath());
    const pxhead_t& head = opened.head();
    ParadoxTable paradox{
        file.filePath(), ParadoxBlobFile::pathFor(file.filePath()), codePageOf(head), {}};
    const text::CodePageDecoder decoder(paradox.codePage);
    ForeignTable table{file.completeBaseName(), {}};
    int offset = 0;
    for (int i = 0; i < head.px_numfields; ++i) {
      const pxfield_t& field = head.px_fields[i];
      const QString type = declaredType(field);
      if (!type.isEmpty()) {
        paradox.columns.push_back({offset, field.px_flen, field.px_ftype, field.px_fdc});
        table.columns.push_back({decoder.decode(field.px_fname), type});
      }
      offset += field.px_flen;
    }
    if (table.columns.empty()) return;
    files_.push_back(std::move(paradox));
    tables_.push_back(std::move(table));
  }

  std::vector<ParadoxTable> files_;
  std::vector<ForeignTable> tables_;
};

}  // namespace

// The folder's .db files, or the one file when the source names a table file itself.
std::unique_ptr<ForeignSource> openParadoxFolderSource(const ConnectionString& source) {
  return std::make_unique<ParadoxFolderSource>(
      tableFilesOf(source, QStringLiteral("*.db"), QStringLiteral(" Paradox 表")));
}

}  // namespace qor::data
