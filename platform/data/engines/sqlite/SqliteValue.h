#pragma once

#include <QVariant>

namespace qor::data {

// A value as a SQLite library stores it: dates and times as ISO text ("yyyy-MM-dd",
// "yyyy-MM-dd HH:mm:ss", "HH:mm:ss", with ".zzz" when there are milliseconds), booleans
// as 1/0; everything else unchanged.
QVariant sqliteStorageValue(const QVariant& value);

}  // namespace qor::data
