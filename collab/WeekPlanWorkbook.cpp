/*
 * Writes a week plan sheet to an xlsx file with libxlsxwriter: the title is merged across row 0,
 * and each sheet row is written one row lower. The heading cells of the Saturday and Sunday
 * columns are coloured. Formats are made on the workbook before any cell is written.
 * workbook_close writes the file and frees the workbook, so a failure is reported there.
 */
#include "collab/WeekPlanWorkbook.h"

#include <xlsxwriter.h>
#include <QFile>
#include <algorithm>

#include "platform/data/DataError.h"

namespace qor::collab {

namespace {

// Zero-based column indexes within the sheet rows; only the first sheet row uses them.
constexpr int kSaturdayColumn = 6;
constexpr int kSundayColumn = 7;
constexpr lxw_color_t kBlue = 0x0000FF;
constexpr lxw_color_t kRed = 0xFF0000;

// Centred both ways, wrapped, thin-bordered, in the given font colour.
lxw_format* cellFormat(lxw_workbook* workbook, lxw_color_t color = LXW_COLOR_BLACK) {
  lxw_format* format = workbook_add_format(workbook);
  format_set_align(format, LXW_ALIGN_CENTER);
  format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
  format_set_text_wrap(format);
  format_set_border(format, LXW_BORDER_THIN);
  format_set_font_color(format, color);
  return format;
}

// Replaces CR LF with LF on a copy, so a cell break does not carry a stray CR; then encodes as
// UTF-8 for the C interface.
QByteArray utf8(const QString& text) {
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
}

}  // namespace

void writeWeekPlanWorkbook(const WeekPlanSheet& sheet, const QString& path) {
  lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
  // workbook_new gives null when the workbook cannot be created for the path.
  if (!workbook) throw data::DataError(path, data::DataErrorKind::CannotOpen);
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "sheet1");

  lxw_format* plain = cellFormat(workbook);
  lxw_format* saturday = cellFormat(workbook, kBlue);
  lxw_format* sunday = cellFormat(workbook, kRed);
  lxw_format* title = workbook_add_format(workbook);
  format_set_font_size(title, 18);
  format_set_bold(title);
  format_set_font_color(title, LXW_COLOR_BLACK);
  format_set_align(title, LXW_ALIGN_CENTER);

  int columns = 0;
  // Sheet row r is written to worksheet row r + 1, since row 0 holds the title.
  for (int row = 0; row < sheet.rows.size(); ++row) {
    const QStringList& cells = sheet.rows.at(row);
    columns = std::max(columns, int(cells.size()));
    for (int column = 0; column < cells.size(); ++column) {
      lxw_format* format = plain;
      // Only the first sheet row, the heading, gets the weekend colours.
      if (row == 0 && column == kSaturdayColumn) format = saturday;
      if (row == 0 && column == kSundayColumn) format = sunday;
      worksheet_write_string(worksheet, lxw_row_t(row + 1), lxw_col_t(column),
                             utf8(cells.at(column).trimmed()).constData(), format);
    }
  }
  // Columns 1 to the last get width 16, and column 0 keeps its default; with fewer than two
  // columns the range is column 1 alone.
  worksheet_set_column(worksheet, 1, lxw_col_t(std::max(columns - 1, 1)), 16, nullptr);
  // An empty sheet has no column to merge over, so it gets no title.
  if (columns > 0)
    worksheet_merge_range(worksheet, 0, 0, 0, lxw_col_t(columns - 1), utf8(sheet.title).constData(),
                          title);
  if (workbook_close(workbook) != LXW_NO_ERROR)
    throw data::DataError(path, data::DataErrorKind::CannotOpen);
}

}  // namespace qor::collab
