#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::core {

// The title the programs show and store when a library has none of its own.
inline const QString kDefaultAppTitle = QStringLiteral("办公设备管理系统");

// The title stored in usys_setup (trimmed); the default application title when the table
// holds no row. Throws DataError when the table cannot be read.
QString readLibraryTitle(data::Connection& connection);

// Replaces the stored title. The title travels as a bound parameter, so any text
// (quotes included) is stored as typed. Throws DataError.
void writeLibraryTitle(data::Connection& connection, const QString& title);

// The main window's caption for an open library file: its title, or when that is empty the
// file name with its first ".QOR" (any case) removed.
QString libraryCaption(const QString& title, const QString& libraryPath);

}  // namespace qor::core
