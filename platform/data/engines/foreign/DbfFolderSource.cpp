/*
 * Lists a folder's dBase tables as a foreign source and reads their records. Each file is opened
 * once while the source is built, to take its code page, its memo file and the fields whose native
 * type maps to a declared SQL type. A file with no such field is dropped, and so is one whose base
 * name repeats an earlier one without regard to case. The source keeps two vectors filled in step,
 * so one table index serves both the column listing and the file details. A cursor reopens its
 * file, skips deleted records and converts each cell from its trimmed text when it is asked for;
 * writes go to openDbfTableWriter.
 */
#include <QDate>
#include <QFileInfo>

#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/engines/FileWriteAccess.h"
#include "platform/data/engines/foreign/DbfCodePage.h"
#include "platform/data/engines/foreign/DbfFile.h"
#include "platform/data/engines/foreign/DbfMemoFile.h"
#include "platform/data/engines/foreign/DbfTableWriter.h"
#include "platform/data/engines/foreign/FileSources.h"
#include "platform/data/engines/foreign/ForeignSource.h"
#include "platform/data/engines/foreign/TableFiles.h"
#include "platform/text/Encoding.h"

namespace qor::data {

namespace {

// The column types read: text, numbers, yes/no, dates, and memos when the table's memo
// file is there. Other columns (general, the binary types of Visual FoxPro) are left out.
QString declaredType(char nativeType, int width, int decimals, bool hasMemoFile) {
  // An empty result means the column is left out. 'F' with no decimals falls through to the
  // integer sizing of 'N', and 'M' counts only when a memo file exists.
  switch (nativeType) {
    case 'C':
      return QStringLiteral("varchar(%1)").arg(width);
    case 'M':
      return hasMemoFile ? QStringLiteral("memo") : QString();
    case 'L':
      return QStringLiteral("bit");
    case 'D':
      return QStringLiteral("date");
    case 'F':
      if (decimals > 0) return QStringLiteral("float");
      break;
    case 'N':
      break;
    default:
      return {};
  }
  // For example, N with width 8 and 2 decimals gives numeric(8,2), N 4,0 gives smallint, N 9,0
  // integer and N 10,0 bigint.
  if (decimals > 0) return QStringLiteral("numeric(%1,%2)").arg(width).arg(decimals);
  return width <= 4   ? QStringLiteral("smallint")
         : width <= 9 ? QStringLiteral("integer")
                      : QStringLiteral("bigint");
}

// "YYYYMMDD"; read by hand, as Qt's format parser costs more than the rest of the record.
QDate dbfDate(const QByteArray& text) {
  // Any other length or any non-digit gives a null QDate. QDate itself rejects impossible parts
  // such as month 13, and readValue turns that into null.
  if (text.size() != 8) return {};
  int digits[8];
  for (int i = 0; i < 8; ++i) {
    if (text[i] < '0' || text[i] > '9') return {};
    digits[i] = text[i] - '0';
  }
  return QDate(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
               digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
}

QVariant readValue(DBFInfo* handle, int record, const DbfColumn& column,
                   const text::CodePageDecoder& decoder, DbfMemoFile& memos) {
  // A null cell is reported before its text is read, so null never reaches the per-type parsing.
  if (DBFIsAttributeNULL(handle, record, column.field)) return {};
  // Trimming strips padding from both ends, so a character value also loses its leading blanks.
  const QByteArray raw = QByteArray(DBFReadStringAttribute(handle, record, column.field)).trimmed();
  switch (column.nativeType) {
    case 'C':
      return decoder.decode(raw);
    case 'M': {
      // The cell holds a block number as text. Blank or non-numeric text converts to 0, which
      // DbfMemoFile::read answers with nothing, and an empty memo reads as null.
      const QByteArray memo = memos.read(raw.toLongLong());
      return memo.isEmpty() ? QVariant() : QVariant(decoder.decode(memo));
    }
    case 'L':
      // Only the first character decides: T, t, Y or y gives true, F, f, N or n gives false, and
      // anything else gives null.
      if (QByteArray("TtYy").contains(raw.left(1))) return true;
      if (QByteArray("FfNn").contains(raw.left(1))) return false;
      return {};
    case 'D': {
      const QDate date = dbfDate(raw);
      return date.isValid() ? QVariant(date) : QVariant();
    }
    // Numeric fields: whole text such as "42" gives a qlonglong, "12.50" fails that and gives a
    // double, and text that is neither gives null.
    default: {
      bool whole = false;
      const qlonglong integer = raw.toLongLong(&whole);
      if (whole) return integer;
      bool isNumber = false;
      const double number = raw.toDouble(&isNumber);
      return isNumber ? QVariant(number) : QVariant();
    }
  }
}

// Each cursor opens its own handle and memo reader. record_ starts at -1, so the first next()
// lands on record 0.
class DbfCursor final : public ForeignCursor {
 public:
  explicit DbfCursor(const DbfTable& table)
      : table_(table),
        handle_(openDbf(table.path)),
        decoder_(table.codePage),
        memos_(table.memoPath),
        recordCount_(DBFGetRecordCount(handle_.get())) {}

  bool next() override {
    do ++record_;
    while (record_ < recordCount_ && DBFIsRecordDeleted(handle_.get(), record_));
    return record_ < recordCount_;
  }
  // column indexes the table's listed columns, not shapelib's field numbers; the DbfColumn
  // supplies the field.
  QVariant value(int column) const override {
    return readValue(handle_.get(), record_, table_.columns[size_t(column)], decoder_, memos_);
  }
  std::optional<qint64> recordNumber() const override { return record_; }

 private:
  // Held by reference into the source's files_, so the source must outlive the cursor.
  const DbfTable& table_;
  DbfHandle handle_;
  text::CodePageDecoder decoder_;
  // mutable because value() is const but reading a memo seeks the file.
  mutable DbfMemoFile memos_;  // reading moves its file position
  int recordCount_;
  int record_ = -1;
};

// files_ and tables_ are filled together in addTable, so index i names the same table in both.
class DbfFolderSource final : public ForeignSource {
 public:
  explicit DbfFolderSource(const QFileInfoList& files) {
    for (const QFileInfo& file : files) addTable(file);
  }

  QString formatName() const override { return QStringLiteral("dBase 表(*.dbf)"); }
  const std::vector<ForeignTable>& tables() const override { return tables_; }
  std::unique_ptr<ForeignCursor> openCursor(int table) const override {
    return std::make_unique<DbfCursor>(files_.at(size_t(table)));
  }

  bool writesRows() const override { return true; }
  bool canWrite(int table) const override {
    // Checked on every call against the file itself, not remembered from when the source was
    // built.
    return isWritableByMode(QFileInfo(files_.at(size_t(table)).path));
  }
  std::unique_ptr<ForeignTableWriter> openWriter(int table) const override {
    if (!canWrite(table))
      throw DataError(
          QStringLiteral("dBase 表是只读的, 不能写入: ") + files_.at(size_t(table)).path,
          DataErrorKind::ReadOnly);
    // The listed (decoded) names go to the writer in column order, so its errors can name the
    // field.
    QStringList names;
    for (const ForeignColumn& column : tables_.at(size_t(table)).columns) names << column.name;
    return openDbfTableWriter(files_.at(size_t(table)), names);
  }

 private:
  // Table names compare without case, so of "a.dbf" and "A.DBF" the first is the table.
  void addTable(const QFileInfo& file) {
    // The first file with a given name wins; later files that differ only in case are skipped.
    for (const ForeignTable& table : tables_)
      if (table.name.compare(file.completeBaseName(), Qt::CaseInsensitive) == 0) return;
    // openDbf throws for a damaged file, which makes the whole source fail to open.
    const DbfHandle handle = openDbf(file.filePath());
    DbfTable dbf{file.filePath(),
                 DbfMemoFile::pathFor(file.filePath()),
                 dbfCodePage(DBFGetCodePage(handle.get())),
                 {}};
    const text::CodePageDecoder decoder(dbf.codePage);
    ForeignTable table{file.completeBaseName(), {}};
    for (int i = 0; i < DBFGetFieldCount(handle.get()); ++i) {
      // One byte past shapelib's name length, zeroed, so the name always ends in a terminator.
      char name[XBASE_FLDNAME_LEN_READ + 1] = {};
      int width = 0, decimals = 0;
      DBFGetFieldInfo(handle.get(), i, name, &width, &decimals);
      const char nativeType = DBFGetNativeFieldType(handle.get(), i);
      const QString type = declaredType(nativeType, width, decimals, !dbf.memoPath.isEmpty());
      if (type.isEmpty()) continue;
      dbf.columns.push_back({i, nativeType});
      table.columns.push_back({decoder.decode(name).trimmed(), type});
    }
    // A table none of whose columns can be read is not listed at all.
    if (table.columns.empty()) return;
    files_.push_back(std::move(dbf));
    tables_.push_back(std::move(table));
  }

  std::vector<DbfTable> files_;
  std::vector<ForeignTable> tables_;
};

}  // namespace

// The folder's .dbf files, or the one file when the source names a table file itself.
std::unique_ptr<ForeignSource> openDbfFolderSource(const ConnectionString& source) {
  return std::make_unique<DbfFolderSource>(
      tableFilesOf(source, QStringLiteral("*.dbf"), QStringLiteral(" dBase 表")));
}

}  // namespace qor::data
