#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

namespace qor::data {
class Connection;
}

namespace qor::core {

struct UserState;

// The fields of an application the dictionary marks required, defaulted, unique or automatic.
// Public rows (no application title) count for every application; a row counts only when its
// trimmed field name is a whole element of fieldList ("a,b,c", the caller's own fields).
// Database errors reach the caller.

struct RequiredFields {
  QStringList fields;
  QStringList captions;  // one per field: its caption, or the field name when it has none
};
RequiredFields GetRequiredFields(data::Connection& connection, const QString& appTitle,
                                 const QString& fieldList);

// (field, value) pairs; "USERID" and "DEPTID" are given as the logged-in user's name and group.
using FieldValues = QList<QPair<QString, QString>>;
FieldValues GetDefaultValues(data::Connection& connection, const QString& appTitle,
                             const QString& fieldList, const UserState& user);

QStringList GetUniqueFields(data::Connection& connection, const QString& appTitle,
                            const QString& fieldList);
QStringList GetAutoFields(data::Connection& connection, const QString& appTitle,
                          const QString& fieldList);

}  // namespace qor::core
