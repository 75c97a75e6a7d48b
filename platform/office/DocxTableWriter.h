#pragma once

#include <QString>

namespace qor::office {

class ExportTable;

// A Word document (.docx) holding one bordered table: a title row repeated on every page,
// then a row per table row, one grid column per table column. A picture column gives
// "图象", every other cell its text as shown, line breaks kept. Throws DataError
// (CannotOpen).
void writeDocxTable(const ExportTable& table, const QString& path);

}  // namespace qor::office
