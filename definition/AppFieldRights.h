#pragma once

#include <QList>
#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::definition {

// One field's line of the field-rights panel: a usys_dispField row.
struct FieldRightLine {
  QString fieldName;
  bool write = true;
  bool read = true;
};

// The user's field rights on the application as stored; without stored rows every field of
// the application's field list (FirstFieldList), or else of its table except USERID and
// SHAREMEMO, readable and writable. A missing usys_dispField is created first.
QList<FieldRightLine> readFieldRights(data::Connection& connection, const QString& userName,
                                      int appId);

// Replaces the user's field rights on the application, all or nothing.
void saveFieldRights(data::Connection& connection, const QString& userName, int appId,
                     const QList<FieldRightLine>& lines);

}  // namespace qor::definition
