#include "platform/data/RowStream.h"

namespace qor::data {

RowStream::~RowStream() = default;

}  // namespace qor::data
