#pragma once

#include <QString>

namespace qor::core {
struct AppContext;
}

namespace qor::shell {

// Writes one row of the activity log usys_log: object, kind, the current user, today and
// the clock text. A failing insert throws the data layer's error to the caller.
void writeLog(core::AppContext& context, const QString& kind, const QString& object = {});

// As writeLog, for the one place that mends a library without a log table: when the
// insert fails, usys_log is rebuilt by its repair statement and the row written again.
void writeLogRepairing(core::AppContext& context, const QString& kind, const QString& object = {});

}  // namespace qor::shell
