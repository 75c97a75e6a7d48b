#include "support/XlsReadBack.h"

#include <freexl.h>
#include <gtest/gtest.h>

#include <QFile>

namespace qor::test {

namespace {

QString cellText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return QString::number(cell.value.double_value, 'g', 15);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return QString::fromUtf8(cell.value.text_value);
    default: return {};
  }
}

}  // namespace

XlsSheet readXlsFirstSheet(const QString& path) {
  XlsSheet sheet;
  const void* handle = nullptr;
  const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
  if (opened != FREEXL_OK) {
    ADD_FAILURE() << "FreeXL cannot open " << path.toStdString() << ": error " << opened;
    freexl_close(handle);
    return sheet;
  }
  const char* name = nullptr;
  unsigned int rowCount = 0;
  unsigned short columnCount = 0;
  if (freexl_get_worksheet_name(handle, 0, &name) != FREEXL_OK ||
      freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK) {
    ADD_FAILURE() << "FreeXL cannot read the first sheet of " << path.toStdString();
    freexl_close(handle);
    return sheet;
  }
  sheet.name = QString::fromUtf8(name);
  for (unsigned int r = 0; r < rowCount; ++r) {
    QStringList row;
    for (unsigned short c = 0; c < columnCount; ++c) {
      FreeXL_CellValue cell;
      row.append(freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK ? cellText(cell)
                                                                           : QString());
    }
    sheet.rows.append(row);
  }
  freexl_close(handle);
  return sheet;
}

}  // namespace qor::test
