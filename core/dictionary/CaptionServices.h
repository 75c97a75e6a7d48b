#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "core/library/LibraryKind.h"

namespace qor::data {
class Connection;
}

namespace qor::core {

// Field captions of an application from its dictionary rows (public rows never caption).

// Cfield as stored, or the field name when Cfield is blank or the field has no row; the
// field name in a bare library; empty when the library has no dictionary table. Other
// errors (a lost connection, a locked file) reach the caller.
QString GetFieldCaption(data::Connection& connection, LibraryKind library, const QString& appTitle,
                        const QString& fieldName);

// The grid column title: GridTitleCaption, else Cfield, else the field name (all trimmed).
QString GetGridTitle(data::Connection& connection, const QString& appTitle,
                     const QString& fieldName);

// (field, caption) for every row whose trimmed caption differs from its trimmed field name.
using CaptionMap = QList<QPair<QString, QString>>;
CaptionMap GetCaptionMap(data::Connection& connection, const QString& appTitle);

}  // namespace qor::core
