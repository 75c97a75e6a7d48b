#pragma once

#include <QString>

namespace qor::office {

class ExportTable;

// A web page (.htm): a complete UTF-8 HTML document holding one bordered table, the titles
// as header cells and the cells as shown, escaped, line breaks kept. Throws DataError
// (CannotOpen).
void writeHtmlTable(const ExportTable& table, const QString& path);

}  // namespace qor::office
