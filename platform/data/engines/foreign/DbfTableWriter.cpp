/*
 * Writes changes to one dBase table in place and can undo them. The constructor reads each listed
 * column's width and decimals once. begin() opens the file for update and keeps the first header
 * bytes and every byte after the records. update, insert and remove then push the record's former
 * raw bytes onto a log before writing; an append logs only its number. rollbackTo() unwinds that
 * log to a mark, rollback() unwinds all of it and puts the saved bytes back, and commit() drops
 * both log and handle. Every change requires begin() first.
 */
#include "platform/data/engines/foreign/DbfTableWriter.h"

#include <QFile>

#include "platform/data/DataError.h"
#include "platform/data/engines/foreign/DbfFieldText.h"
#include "platform/data/engines/foreign/DbfFile.h"
#include "platform/text/Encoding.h"

namespace qor::data {

namespace {

// Putting these bytes back on rollback restores the record count and date that DBFUpdateHeader
// rewrites after each change.
constexpr qint64 kHeaderStart = 32;  // record count and date; the field list follows

class DbfTableWriter final : public ForeignTableWriter {
 public:
  // The read-only handle opened here serves only to read field sizes and is closed when the
  // constructor ends. Column i takes name i; a missing name becomes empty.
  DbfTableWriter(const DbfTable& table, const QStringList& columnNames)
      : path_(table.path), encoder_(table.codePage) {
    const DbfHandle handle = openDbf(path_);
    for (size_t i = 0; i < table.columns.size(); ++i) {
      const DbfColumn& column = table.columns[i];
      DbfField field{columnNames.value(int(i)), column.field, column.nativeType, 0, 0};
      DBFGetFieldInfo(handle.get(), column.field, nullptr, &field.width, &field.decimals);
      fields_.push_back(field);
    }
  }

  void begin() override {
    // Opened first, because recordsEnd() reads the header and record lengths from this handle.
    handle_ = openDbf(path_, "rb+");
    log_.clear();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) fail(file.errorString());
    header_ = file.read(kHeaderStart);
    file.seek(recordsEnd());
    // Example: a 97-byte header and 3 records of 20 bytes end the records at 157, so every byte
    // from 157 on is kept.
    tail_ = file.readAll();
  }

  void commit() override {
    // The changes stay as written; closing the handle through DbfClose ends the writing session.
    handle_.reset();
    log_.clear();
  }

  // The records first, then the header and the bytes past the records as they were.
  void rollback() override {
    if (!handle_) return;
    // The log is undone first, so recordsEnd() sees the original record count. The file is then
    // cut to that end plus the saved tail, which drops appended records, and the saved header
    // bytes are written last.
    rollbackTo(0);
    const qint64 end = recordsEnd();
    handle_.reset();
    QFile file(path_);
    if (!file.open(QIODevice::ReadWrite) || !file.resize(end + tail_.size()) || !file.seek(end) ||
        file.write(tail_) != tail_.size() || !file.seek(0) || file.write(header_) != header_.size())
      fail(file.errorString());
  }

  size_t mark() const override { return log_.size(); }

  void rollbackTo(size_t mark) override {
    requireBegun();
    DBFUpdateHeader(handle_.get());
    // Newest entry first, so a record changed twice ends with its oldest bytes. An append entry
    // sets the count back to its own number: an append at record 5 leaves 5 records.
    while (log_.size() > mark) {
      const Overwritten& last = log_.back();
      if (last.record.isEmpty())
        handle_->nRecords = last.number;
      else
        DBFWriteTuple(handle_.get(), last.number, const_cast<char*>(last.record.constData()));
      log_.pop_back();
    }
    // Writes the restored record count to the file.
    DBFUpdateHeader(handle_.get());
  }

  void update(qint64 recordNumber, const Values& values) override {
    requireBegun();
    const int record = existingRecord(recordNumber);
    // The texts are made before the record is logged, so a refused value leaves neither a log
    // entry nor a change.
    const std::vector<QByteArray> texts = fieldTexts(values, Change::Update);
    keep(record);
    write(record, values, texts);
  }

  qint64 insert(const Values& values) override {
    requireBegun();
    const std::vector<QByteArray> texts = fieldTexts(values, Change::Insert);
    // The new record goes at the end; its zero-based number is returned.
    const int record = DBFGetRecordCount(handle_.get());
    QByteArray blank = blankRecord();
    if (!DBFWriteTuple(handle_.get(), record, blank.data())) failWriting();
    log_.push_back({record, {}});
    write(record, values, texts);
    return record;
  }

  void remove(qint64 recordNumber) override {
    requireBegun();
    const int record = existingRecord(recordNumber);
    keep(record);
    // Only the deletion flag is set. The cursor skips the record, and the logged bytes bring it
    // back on rollback.
    if (!DBFMarkRecordDeleted(handle_.get(), record, 1)) failWriting();
    DBFUpdateHeader(handle_.get());
  }

 private:
  enum class Change { Update, Insert };
  // A record as it was before a change; empty for one the change appended.
  struct Overwritten {
    int number;
    QByteArray record;
  };

  [[noreturn]] void fail(const QString& reason) const {
    // Every writing failure is reported under the CannotOpen kind, with the path and reason.
    throw DataError(QStringLiteral("无法写入 dBase 表 %1: %2").arg(path_, reason),
                    DataErrorKind::CannotOpen);
  }
  [[noreturn]] void failWriting() const { fail(QStringLiteral("写入记录失败")); }

  void requireBegun() const {
    if (!handle_)
      throw DataError(QStringLiteral("dBase 表只能在事务中修改"), DataErrorKind::Statement);
  }

  qint64 recordsEnd() const {
    return qint64(handle_->nHeaderLength) + qint64(handle_->nRecords) * handle_->nRecordLength;
  }

  int existingRecord(qint64 number) const {
    // Numbers are zero-based, so the message shows number + 1.
    if (number < 0 || number >= DBFGetRecordCount(handle_.get()))
      throw DataError(QStringLiteral("dBase 表中没有第 %1 条记录").arg(number + 1),
                      DataErrorKind::RowChanged);
    return int(number);
  }

  // Every value checked before anything is written. Memo fields are only read: an update
  // must leave them alone, and a new record has them empty.
  std::vector<QByteArray> fieldTexts(const Values& values, Change change) const {
    std::vector<QByteArray> texts(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) {
      // An absent entry leaves the field as it is on the record.
      if (!values[i]) continue;
      const bool isMemo = fields_[i].nativeType == 'M';
      // A null memo on insert is skipped, since the blank record already holds none. Any other
      // memo value goes to dbfFieldText, which refuses memo fields.
      if (isMemo && change == Change::Insert && values[i]->isNull()) continue;
      if (!values[i]->isNull() || isMemo) texts[i] = dbfFieldText(fields_[i], *values[i], encoder_);
    }
    return texts;
  }

  // A new record's fields empty: the text kinds blank, the binary fields of Visual FoxPro
  // (integers, currency, times, the null flags; left out by the reader) zero.
  QByteArray blankRecord() const {
    const DBFInfo& dbf = *handle_;
    // A space in the first byte marks the record as not deleted, and spaces leave every text-kind
    // field blank.
    QByteArray record(dbf.nRecordLength, ' ');
    for (int i = 0; i < dbf.nFields; ++i)
      if (!QByteArrayView("CNFLDMG").contains(dbf.pachFieldType[i]))
        record.replace(dbf.panFieldOffset[i], dbf.panFieldSize[i],
                       QByteArray(dbf.panFieldSize[i], '\0'));
    return record;
  }

  void keep(int record) {
    // shapelib returns its own record buffer, so the bytes are copied at once.
    const char* tuple = DBFReadTuple(handle_.get(), record);
    if (!tuple) failWriting();
    log_.push_back({record, QByteArray(tuple, handle_->nRecordLength)});
  }

  void write(int record, const Values& values, const std::vector<QByteArray>& texts) {
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (!values[i]) continue;
      const int field = fields_[i].field;
      // Null takes shapelib's null form. Anything else writes the already checked text as it is,
      // without shapelib formatting it again.
      const bool written = values[i]->isNull()
                               ? DBFWriteNULLAttribute(handle_.get(), record, field)
                               : DBFWriteAttributeDirectly(handle_.get(), record, field,
                                                           const_cast<char*>(texts[i].constData()));
      if (!written) failWriting();
    }
    // The header is rewritten after every change so the table's cursors see the new record count.
    DBFUpdateHeader(handle_.get());
  }

  QString path_;
  text::CodePageEncoder encoder_;
  std::vector<DbfField> fields_;
  DbfHandle handle_;  // open from begin() to commit() or rollback()
  std::vector<Overwritten> log_;
  QByteArray header_;  // the file's first bytes and what follows its records, at begin()
  QByteArray tail_;
};

}  // namespace

std::unique_ptr<ForeignTableWriter> openDbfTableWriter(const DbfTable& table,
                                                       const QStringList& columnNames) {
  return std::make_unique<DbfTableWriter>(table, columnNames);
}

}  // namespace qor::data
