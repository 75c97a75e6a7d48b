#include "platform/data/engines/foreign/ForeignSource.h"

#include "platform/data/DataError.h"
#include "platform/data/RowBatch.h"
#include "platform/data/engines/sqlite/SqliteValue.h"

namespace qor::data {

namespace {

struct BatchSink {
  RowBatch& batch;
  void null() { batch.addNull(); }
  void integer(qint64 value) { batch.addInteger(value); }
  void real(double value) { batch.addReal(value); }
  void text(const char* utf8, qsizetype length) { batch.addText(utf8, int(length)); }
  void bytes(const char* data, qsizetype length) { batch.addBytes(data, int(length)); }
};

}  // namespace

ForeignCursor::~ForeignCursor() = default;

void ForeignCursor::addTo(int column, RowBatch& batch) const {
  BatchSink sink{batch};
  storeForSqlite(value(column), sink);
}

std::optional<qint64> ForeignCursor::recordNumber() const { return std::nullopt; }

ForeignTableWriter::~ForeignTableWriter() = default;

ForeignSource::~ForeignSource() = default;

bool ForeignSource::writesRows() const { return false; }

bool ForeignSource::canWrite(int) const { return false; }

std::unique_ptr<ForeignTableWriter> ForeignSource::openWriter(int) const {
  throw DataError(formatName() + QStringLiteral("不能修改"), DataErrorKind::NotSupported);
}

}  // namespace qor::data
