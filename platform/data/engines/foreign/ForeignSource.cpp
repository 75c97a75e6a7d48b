#include "platform/data/engines/foreign/ForeignSource.h"

namespace qor::data {

ForeignCursor::~ForeignCursor() = default;

ForeignSource::~ForeignSource() = default;

}  // namespace qor::data
