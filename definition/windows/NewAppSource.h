#pragma once

#include <QString>
#include <QStringList>

#include "definition/windows/NewAppResult.h"

namespace qor::data {
class Connection;
}

namespace qor::definition {

// What the new-application wizard reads from the library.

// The user tables a new application may be built on: the metadata tables left out.
QStringList wizardTables(const data::Connection& connection);

// The fields of the table a new application may show: every field except one named
// "ShareMemo" and the auto-increment fields, in the table's order.
QStringList offeredFields(data::Connection& connection, const QString& table);

// Whether an application of that kind already has the title; a grid application and a
// data form may share one.
bool applicationTitleTaken(data::Connection& connection, const QString& title, NewAppMode mode);

}  // namespace qor::definition
