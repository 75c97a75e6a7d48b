#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::users {

// Field rights are usys_dispField rows; a field without a row is readable and writable,
// and so is every field when the library has no usys_dispField (or not its columns).

// A row exists and denies writing.
bool IsFieldWriteDenied(data::Connection& connection, const QString& userName, int appId,
                        const QString& fieldName);

// The row's read right; true without a row.
bool IsFieldReadable(data::Connection& connection, const QString& userName, int appId,
                     const QString& fieldName);

}  // namespace qor::users
