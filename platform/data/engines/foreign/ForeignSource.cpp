#include "platform/data/engines/foreign/ForeignSource.h"

#include "platform/data/DataError.h"

namespace qor::data {

ForeignCursor::~ForeignCursor() = default;

std::optional<qint64> ForeignCursor::recordNumber() const { return std::nullopt; }

ForeignTableWriter::~ForeignTableWriter() = default;

ForeignSource::~ForeignSource() = default;

bool ForeignSource::writesRows() const { return false; }

bool ForeignSource::canWrite(int) const { return false; }

std::unique_ptr<ForeignTableWriter> ForeignSource::openWriter(int) const {
  throw DataError(formatName() + QStringLiteral("不能修改"), DataErrorKind::NotSupported);
}

}  // namespace qor::data
