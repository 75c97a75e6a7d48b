#pragma once

#include <QString>
#include <QUrl>

namespace qor::grid {

// What a link cell of a grid opens: a web address as it is, a value with "@" as a mail
// address, anything else as a file, one without a folder taken from the program folder.
// An empty value opens nothing (an empty URL).
QUrl linkTarget(const QString& value, const QString& programFolder);

}  // namespace qor::grid
