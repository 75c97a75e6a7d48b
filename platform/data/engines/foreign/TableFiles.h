#pragma once

#include <QFileInfoList>
#include <QString>

namespace qor::data {

class ConnectionString;

// The files a source of one-table files reads (dBase .dbf, Paradox .db): the files of the
// pattern in the source's folder by name, or the one file when the source names a table
// file itself. Throws CannotOpen "找不到<tables>所在的文件夹: <path>" when the place is
// neither.
QFileInfoList tableFilesOf(const ConnectionString& source, const QString& pattern,
                           const QString& tables);

}  // namespace qor::data
