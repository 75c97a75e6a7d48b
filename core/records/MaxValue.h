#pragma once

#include <QString>
#include <QVariant>

#include "platform/data/Params.h"

namespace qor::data {
class Connection;
}

namespace qor::core {

struct UserState;

// The current maximum of a field as text (empty when the table has no value), the base of
// the next automatic code. The rows considered: those whose keyField equals keyValue (and
// that meet extraCondition, a condition text, when given); else those meeting extraCondition;
// else, for a level 0 or 1 user in an application with a department field (deptField, the
// application's DeptidName), the user's department; else all. Errors reach the caller,
// which may try other keys.
QString GetMaxValue(data::Connection& connection, const QString& keyField, const QString& table,
                    const QString& field, const QString& extraCondition, const QVariant& keyValue,
                    const UserState& user, const QString& deptField,
                    const data::Params& extraParams = {});

}  // namespace qor::core
