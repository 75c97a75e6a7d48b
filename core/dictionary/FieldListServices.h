#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

namespace qor::core {

struct AppContext;

// The fields of an application the dictionary marks required, defaulted, unique or automatic.
// Public rows (no application title) count for every application; a row counts only when its
// trimmed field name is a whole element of fieldList ("a,b,c", the caller's own fields).
// Database errors reach the caller.

struct RequiredFields {
  QStringList fields;
  QStringList captions;  // one per field: its caption, or the field name when it has none
};
RequiredFields GetRequiredFields(const AppContext& context, const QString& appTitle, const QString& fieldList);

// (field, value) pairs; "USERID" and "DEPTID" are given as the logged-in user's name and group.
using FieldValues = QList<QPair<QString, QString>>;
FieldValues GetDefaultValues(const AppContext& context, const QString& appTitle, const QString& fieldList);

QStringList GetUniqueFields(const AppContext& context, const QString& appTitle, const QString& fieldList);
QStringList GetAutoFields(const AppContext& context, const QString& appTitle, const QString& fieldList);

}  // namespace qor::core
