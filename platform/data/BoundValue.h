#pragma once

#include <QVariant>

#include "platform/data/Engine.h"

namespace qor::data {

// A statement parameter as the engine should receive it. SQLite has no date types: dates
// travel as the ISO text the libraries store ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss",
// "HH:mm:ss"). PostgreSQL gets timestamps as plain text too, so no time zone is added on
// the way.
QVariant boundValue(Engine engine, const QVariant& value);

}  // namespace qor::data
