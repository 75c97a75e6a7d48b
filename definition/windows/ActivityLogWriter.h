#pragma once

#include <QString>
#include <functional>

namespace qor::definition {

// Writes one row of the activity log (kind, object); the shell hands its own writer in.
using ActivityLogWriter = std::function<void(const QString& kind, const QString& object)>;

}  // namespace qor::definition
