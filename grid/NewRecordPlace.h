#pragma once

namespace qor::grid {

// Where a new record goes: after the last record or before the current one.
enum class NewRecordPlace { Append, Insert };

}  // namespace qor::grid
