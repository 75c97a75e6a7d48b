#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qor::core {
struct ConnectionState;
struct CurrentApp;
struct UserState;
}  // namespace qor::core
namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data

namespace qor::grid {

// Whether the user may read a field of an application's records; exports and templates
// never write the others.
using FieldReadable = std::function<bool(const QString& field)>;

// The fields the user may read in the application's records: every field in a bare
// library, for a system user (level 0) and for the application's owner; for anyone else
// those the user's field rights leave readable. The connection must outlive the answer.
FieldReadable readableFields(data::Connection& connection, const core::UserState& user,
                             const core::CurrentApp& app, const core::ConnectionState& state);

// The fields of the records the user may not read.
QStringList unreadableFields(const data::Recordset& records, const FieldReadable& readable);

}  // namespace qor::grid
