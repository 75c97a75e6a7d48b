#pragma once

#include <QString>

namespace qor::grid {

// A template as a file the filling can take. An Office 97-2003 template (.doc, .xls: an
// OLE2 compound file, whatever its name) is converted by LibreOffice, run headless, to the
// Office Open XML format of `format` ("docx", "xlsx") in the user's own folder, once: the
// copy is used again until the template changes. Any other file is taken as it is, and so
// is an old template when LibreOffice is missing or cannot convert it; the filling then
// refuses it with its own message.
QString fillableTemplate(const QString& path, const QString& format);

}  // namespace qor::grid
