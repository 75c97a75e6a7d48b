#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

// mdbtools.h wraps glib in extern "C"; it must follow the C++ headers.
#include <mdbtools.h>

#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/RowBatch.h"
#include "platform/data/engines/foreign/FileSources.h"
#include "platform/data/engines/foreign/ForeignSource.h"
#include "platform/data/engines/foreign/JetPassword.h"

namespace qor::data {

namespace {

// The part of the header page that holds the database password.
constexpr qint64 kHeaderBytes = 0x100;
// The room of a bound value and of mdbtools' text of one. Memos are not bound: they are
// read whole from their pages (see AccessCursor::memoText).
constexpr size_t kBindSize = 256 * 1024;
// A row's place on its page: the offset without the lookup and deleted flags.
constexpr int kRowOffsetMask = 0x1fff;
// The header of a long value: a memo or OLE value stored in the row itself, or on a single
// page; without either flag it is on a chain of pages.
constexpr quint32 kInlineLongValue = 0x80000000;
constexpr quint32 kSinglePageLongValue = 0x40000000;

struct MdbClose {
  void operator()(MdbHandle* handle) const { mdb_close(handle); }
};
using MdbFileHandle = std::unique_ptr<MdbHandle, MdbClose>;

struct TableDefFree {
  void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using MdbTable = std::unique_ptr<MdbTableDef, TableDefFree>;

MdbColumn& columnOf(MdbTableDef& table, unsigned int i) {
  return *static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i));
}

QString declaredType(const MdbColumn& column) {
  switch (column.col_type) {
    case MDB_BOOL:
      return QStringLiteral("bit");
    case MDB_BYTE:
      return QStringLiteral("tinyint");
    case MDB_INT:
      return QStringLiteral("smallint");
    case MDB_LONGINT:
      return column.is_long_auto ? QStringLiteral("counter") : QStringLiteral("integer");
    case MDB_MONEY:
      return QStringLiteral("currency");
    case MDB_FLOAT:
      return QStringLiteral("real");
    case MDB_DOUBLE:
      return QStringLiteral("double");
    case MDB_DATETIME:
      return QStringLiteral("datetime");
    case MDB_BINARY:
      return QStringLiteral("varbinary(%1)").arg(column.col_size);
    case MDB_TEXT:
      return QStringLiteral("varchar(%1)").arg(column.col_size);
    case MDB_OLE:
      return QStringLiteral("longbinary");
    case MDB_MEMO:
      return QStringLiteral("memo");
    case MDB_REPID:
      return QStringLiteral("varchar(38)");
    case MDB_NUMERIC:
      return QStringLiteral("numeric(%1,%2)").arg(column.col_prec).arg(column.col_scale);
    default:
      return QStringLiteral("varchar(255)");
  }
}

// Jet stores a moment as days since 1899-12-30 with the time of day as the fraction, which
// counts forward from midnight even for days before then (-1.25 is 1899-12-29 06:00).
// mdbtools' own text gives up outside 1900 to about 4700, so the stored number is read.
// The moment has no zone: it is kept as UTC so that no local-time conversion runs per cell
// (the rows take its date and time of day as they are).
QDateTime jetDateTime(double serial) {
  static const QDate kDayZero(1899, 12, 30);
  const double days = std::trunc(serial);
  const qint64 msecs = std::llround(std::abs(serial - days) * 86400000.0);
  return QDateTime(kDayZero.addDays(qint64(days)), QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

// mdbtools hands the other values over as text; bytes of binary columns stay bytes.
QVariant typedValue(int columnType, QByteArrayView text) {
  switch (columnType) {
    case MDB_BOOL:
      return text.toInt() != 0;
    case MDB_NUMERIC:
      return text.toDouble();
    case MDB_BINARY:
      return text.toByteArray();
    default:
      return QString::fromUtf8(text);
  }
}

// Fixed-size numbers and dates are read as stored rather than through mdbtools' text of
// them, which costs a formatting per cell and rounds (its text of the largest doubles no
// longer even reads back as a number). Memos are read from their pages whole, where
// mdbtools' text of them stops at its bind size.
bool isReadAsStored(int columnType) {
  switch (columnType) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_MEMO:
      return true;
    default:
      return false;
  }
}

QVariant storedValue(const MdbColumn& column, const unsigned char* page) {
  const unsigned char* at = page + column.cur_value_start;
  switch (column.col_type) {
    case MDB_BYTE:
      return qlonglong(at[0]);
    case MDB_INT:
      return qlonglong(qFromLittleEndian<qint16>(at));
    case MDB_LONGINT:
      return qlonglong(qFromLittleEndian<qint32>(at));
    // Currency is a count of ten-thousandths.
    case MDB_MONEY:
      return double(qFromLittleEndian<qint64>(at)) / 10000.0;
    case MDB_FLOAT:
      return double(std::bit_cast<float>(qFromLittleEndian<quint32>(at)));
    case MDB_DOUBLE:
      return std::bit_cast<double>(qFromLittleEndian<quint64>(at));
    default:
      return jetDateTime(std::bit_cast<double>(qFromLittleEndian<quint64>(at)));
  }
}

class AccessCursor final : public ForeignCursor {
 public:
  AccessCursor(MdbHandle* database, const QString& table) : handle_(mdb_clone_handle(database)) {
    QByteArray name = table.toUtf8();
    table_.reset(mdb_read_table_by_name(handle_.get(), name.data(), MDB_TABLE));
    if (!table_)
      throw DataError(QStringLiteral("Access 数据库中没有表: ") + table,
                      DataErrorKind::MissingTable);
    mdb_read_columns(table_.get());
    mdb_rewind_table(table_.get());
    values_.resize(table_->num_cols);
    lengths_.resize(table_->num_cols);
    for (unsigned int i = 0; i < table_->num_cols; ++i) {
      if (isReadAsStored(columnOf(*table_, i).col_type)) continue;
      values_[i].resize(qsizetype(kBindSize));
      mdb_bind_column(table_.get(), int(i) + 1, values_[i].data(), &lengths_[i]);
    }
  }

  bool next() override {
    nullsRead_ = false;
    return mdb_fetch_row(table_.get()) != 0;
  }

  QVariant value(int i) const override {
    MdbColumn& column = columnOf(*table_, unsigned(i));
    if (column.col_type == MDB_MEMO)
      return column.cur_value_len == 0 ? emptyOrNull(i) : memoText(column);
    if (isReadAsStored(column.col_type))
      return column.cur_value_len == 0 ? QVariant() : storedValue(column, handle_->pg_buf);
    if (lengths_[size_t(i)] == 0) return column.col_type == MDB_TEXT ? emptyOrNull(i) : QVariant();
    if (column.col_type == MDB_OLE) {
      size_t size = 0;
      void* bytes = mdb_ole_read_full(handle_.get(), &column, &size);
      const QByteArray value(static_cast<const char*>(bytes), qsizetype(size));
      g_free(bytes);
      return value;
    }
    return typedValue(column.col_type,
                      QByteArrayView(values_[size_t(i)].constData(), lengths_[size_t(i)]));
  }

  // Text columns go on as the UTF-8 mdbtools wrote, without a QString between; an empty
  // one (empty or null) and memos, read whole, go through value().
  void addTo(int i, RowBatch& batch) const override {
    if (columnOf(*table_, unsigned(i)).col_type != MDB_TEXT || lengths_[size_t(i)] == 0)
      return ForeignCursor::addTo(i, batch);
    batch.addText(values_[size_t(i)].constData(), lengths_[size_t(i)]);
  }

 private:
  // A text of no characters is stored like a null; the row's null mask tells them apart.
  // The current row is the one before the table's next (rows are read in page order).
  QVariant emptyOrNull(int i) const {
    if (!nullsRead_) {
      int start = 0;
      size_t size = 0;
      nulls_.resize(table_->num_cols);
      if (mdb_find_row(handle_.get(), int(table_->cur_row) - 1, &start, &size) != 0 ||
          mdb_crack_row(table_.get(), start & kRowOffsetMask, size, nulls_.data()) < 0)
        return {};
      nullsRead_ = true;
    }
    return nulls_[size_t(i)].is_null ? QVariant() : QVariant(QStringLiteral(""));
  }

  // The memo's stored text, whole: in the row, on one long-value page or on a chain of
  // them, each link read into a page-sized buffer through mdbtools.
  QString memoText(MdbColumn& column) const {
    const unsigned char* at = handle_->pg_buf + column.cur_value_start;
    if (column.cur_value_len < MDB_MEMO_OVERHEAD) return {};
    const quint32 header = qFromLittleEndian<quint32>(at);
    if (header & kInlineLongValue)
      return decodedText(reinterpret_cast<const char*>(at) + MDB_MEMO_OVERHEAD,
                         size_t(column.cur_value_len) - MDB_MEMO_OVERHEAD);
    char reference[MDB_MEMO_OVERHEAD];
    std::memcpy(reference, at, MDB_MEMO_OVERHEAD);
    link_.resize(handle_->fmt->pg_size);
    column.bind_ptr = link_.data();
    stored_.clear();
    size_t read = mdb_ole_read(handle_.get(), &column, reference, link_.size());
    while (read > 0) {
      stored_.append(link_.constData(), qsizetype(read));
      read = (header & kSinglePageLongValue) ? 0
                                             : mdb_ole_read_next(handle_.get(), &column, reference);
    }
    column.bind_ptr = nullptr;
    const size_t length = header & ~(kInlineLongValue | kSinglePageLongValue);
    return decodedText(stored_.constData(), std::min(size_t(stored_.size()), length));
  }

  // Jet's text (UCS-2, or its compressed form; a code page in Jet 3) as mdbtools decodes it.
  QString decodedText(const char* stored, size_t size) const {
    if (size == 0) return QStringLiteral("");
    text_.resize(qsizetype(size * 3 + 1));
    const int length =
        mdb_unicode2ascii(handle_.get(), stored, size, text_.data(), size_t(text_.size()));
    return QString::fromUtf8(text_.constData(), length);
  }

  // The page buffers are the handle's: each cursor reads through a handle of its own.
  MdbFileHandle handle_;
  MdbTable table_;
  std::vector<QByteArray> values_;
  std::vector<int> lengths_;
  // Kept between values to save allocations.
  mutable std::vector<MdbField> nulls_;
  mutable bool nullsRead_ = false;
  mutable QByteArray link_;
  mutable QByteArray stored_;
  mutable QByteArray text_;
};

class AccessSource final : public ForeignSource {
 public:
  explicit AccessSource(const QString& path)
      : handle_(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS)) {
    if (!handle_ || !mdb_read_catalog(handle_.get(), MDB_TABLE) || !isWhole(path))
      throw DataError(QStringLiteral("无法读取 Access 数据库，它已损坏或不是 Access 文件: ") + path,
                      DataErrorKind::CannotOpen);
    mdb_set_boolean_fmt_numbers(handle_.get());
    mdb_set_bind_size(handle_.get(), kBindSize);
    for (unsigned int i = 0; i < handle_->num_catalog; ++i) {
      auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(handle_->catalog, i));
      if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry)) addTable(*entry);
    }
  }

  QString formatName() const override { return QStringLiteral("Access 数据库(*.mdb;*.accdb)"); }
  const std::vector<ForeignTable>& tables() const override { return tables_; }
  std::unique_ptr<ForeignCursor> openCursor(int table) const override {
    return std::make_unique<AccessCursor>(handle_.get(), tables_.at(size_t(table)).name);
  }

 private:
  // A Jet file is whole pages, and its catalogue lists at least the system tables; a file
  // cut off in a copy fails one or the other, where mdbtools would read it as tables
  // without rows.
  bool isWhole(const QString& path) const {
    const qint64 pageSize = handle_->fmt->pg_size;
    return handle_->num_catalog > 0 && QFileInfo(path).size() % pageSize == 0;
  }

  void addTable(MdbCatalogEntry& entry) {
    const MdbTable table(mdb_read_table(&entry));
    if (!table) return;
    mdb_read_columns(table.get());
    ForeignTable foreign{QString::fromUtf8(entry.object_name), {}};
    for (unsigned int i = 0; i < table->num_cols; ++i) {
      const MdbColumn& column = columnOf(*table, i);
      foreign.columns.push_back({QString::fromUtf8(column.name), declaredType(column)});
    }
    if (!foreign.columns.empty()) tables_.push_back(std::move(foreign));
  }

  MdbFileHandle handle_;
  std::vector<ForeignTable> tables_;
};

// Access 2007 and later encrypt a database with a password into a compound file (the
// container of Office documents) holding the streams EncryptionInfo and EncryptedPackage;
// a Jet file is never one. The stream names are looked for in the file's directory, which
// is not encrypted.
bool isEncryptedAccessFile(QFile& file) {
  static const QByteArray kCompoundFile = QByteArray::fromHex("d0cf11e0a1b11ae1");
  static const QByteArray kStreamName =
      QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
  if (file.peek(kCompoundFile.size()) != kCompoundFile) return false;
  const uchar* bytes = file.map(0, file.size());
  const bool encrypted = bytes && QByteArrayView(bytes, file.size()).indexOf(kStreamName) >= 0;
  if (bytes) file.unmap(const_cast<uchar*>(bytes));
  return encrypted;
}

}  // namespace

std::unique_ptr<ForeignSource> openAccessSource(const ConnectionString& source) {
  const QString path = source.path();
  QFile file(path);
  if (!QFileInfo::exists(path)) throw DataError(missingFileText(path), DataErrorKind::CannotOpen);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    throw DataError(QStringLiteral("无法打开文件 ") + path, DataErrorKind::CannotOpen);
  if (isEncryptedAccessFile(file))
    throw DataError(QStringLiteral("Access 数据库已用密码加密，无法读取: ") + path,
                    DataErrorKind::CannotOpen);
  // mdbtools reads a protected file without its password: the password is checked here.
  const QString password = jetDatabasePassword(file.read(kHeaderBytes));
  if (!password.isEmpty() && password != source.password())
    throw DataError(QStringLiteral("密码无效。"), DataErrorKind::WrongPassword);
  return std::make_unique<AccessSource>(path);
}

}  // namespace qor::data
