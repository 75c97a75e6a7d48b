/*
 * Exports an ExportTable as an .xlsx file through libxlsxwriter, wrapped in the local Workbook
 * class that owns the libxlsxwriter workbook, its one worksheet and three date and time formats.
 * writeXlsxTable checks the size first, then writes column widths and titles in row 0 and each
 * table row one row lower. Picture columns get a fixed text, Value columns a typed cell when Typed
 * is asked for and the value allows it, and every other cell its shown text. close() writes the
 * file and counts the cut texts. In constant-memory mode libxlsxwriter flushes a row once a later
 * row is written, so the loops go strictly row by row.
 */
#include "platform/office/XlsxTableWriter.h"

#include <xlsxwriter.h>
#include <QDateTime>
#include <QFile>
#include <QStringEncoder>

#include "platform/data/DataError.h"
#include "platform/office/ExportFile.h"
#include "platform/office/ExportTable.h"

namespace qor::office {

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxCellText = 32767;

// The workbook being written; closing it writes the file.
class Workbook {
 public:
  explicit Workbook(const QString& path) : path_(path) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    workbook_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    // Thrown from the constructor with workbook_ still null, so nothing is left to close.
    if (!workbook_) failed(QStringLiteral("libxlsxwriter"));
    sheet_ = workbook_add_worksheet(workbook_, "sheet1");
    // Created once and shared by every date and time cell.
    date_ = numberFormat("yyyy-mm-dd");
    time_ = numberFormat("hh:mm:ss");
    dateTime_ = numberFormat("yyyy-mm-dd hh:mm:ss");
  }
  ~Workbook() {
    if (workbook_) workbook_close(workbook_);  // an abandoned workbook is still freed
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  void setWidth(int column, double characters) {
    worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), characters, nullptr);
  }

  // Lines end in a line feed alone in a workbook's cells; a carriage return would show.
  void writeText(int row, int column, QStringView text) {
    // Empty text writes no cell at all, so the cell stays blank.
    if (text.isEmpty()) return;
    // Copied only when something in it changes: most cells are written as they are.
    QString changed;
    // Only "\r\n" pairs are replaced: "a\r\nb" becomes "a\nb", while a lone "\r" stays. The view
    // then points into `changed`, which lives until the function returns.
    if (text.contains(u'\r')) {
      changed = text.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      text = changed;
    }
    // Counted once per cell. Example: with 40000 characters whose 32767th is a high surrogate, the
    // text keeps 32766 characters, so its pair is not split.
    if (text.size() > kMaxCellText) {
      ++cutTexts_;
      text.truncate(text.at(kMaxCellText - 1).isHighSurrogate() ? kMaxCellText - 1 : kMaxCellText);
    }
    // Into one buffer kept for every cell (a QByteArray ends in a zero byte); a lone
    // surrogate gives "?" as QString::toUtf8 writes it.
    utf8_.resize(text.size() * 3);
    // Each UTF-16 unit gives at most 3 UTF-8 bytes, and a surrogate pair gives 4 for two units, so
    // the buffer resized above always fits.
    const char* end = toUtf8_.appendToBuffer(utf8_.data(), text);
    if (toUtf8_.hasError()) {
      // The error flag stays set until reset, so without this every later cell would take the
      // slower fallback.
      toUtf8_.resetState();
      utf8_ = text.toUtf8();
    } else {
      utf8_.truncate(end - utf8_.constData());
    }
    // utf8_ is copied by the worksheet call before the next cell reuses the buffer.
    worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), utf8_.constData(), nullptr);
  }

  // A number, date, time or boolean as such; false for a date before 1900, which a workbook
  // cannot hold.
  bool writeTyped(int row, int column, const TypedCell& cell) {
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    switch (cell.type) {
      case TypedCell::Type::Number:
        worksheet_write_number(sheet_, r, c, cell.number, nullptr);
        return true;
      case TypedCell::Type::Boolean:
        worksheet_write_boolean(sheet_, r, c, cell.number != 0, nullptr);
        return true;
      case TypedCell::Type::Time: {
        // An invalid QDate leaves the date fields at 0, as moment() expects for a time alone.
        lxw_datetime when = moment(QDate(), cell.msOfDay);
        worksheet_write_datetime(sheet_, r, c, &when, time_);
        return true;
      }
      case TypedCell::Type::Date:
      case TypedCell::Type::DateTime: {
        const QDate date = QDate::fromJulianDay(cell.julianDay);
        // On false the caller writes the shown text instead.
        if (!inExcelRange(date)) return false;
        lxw_datetime when = moment(date, cell.msOfDay);
        worksheet_write_datetime(sheet_, r, c, &when,
                                 cell.type == TypedCell::Type::Date ? date_ : dateTime_);
        return true;
      }
    }
    // Only reached for a type outside the cases above; the caller then falls back to text.
    return false;
  }

  // Writes the file; the warning about cut texts, or nothing.
  QString close() {
    const lxw_error error = workbook_close(workbook_);
    // Cleared before failed() can throw, so the destructor does not close the workbook a second
    // time.
    workbook_ = nullptr;
    if (error != LXW_NO_ERROR) failed(QString::fromUtf8(lxw_strerror(error)));
    if (cutTexts_ == 0) return {};
    return QStringLiteral("%1个单元格的文字超过Excel单元格的上限%2个字符，已截断保存。")
        .arg(cutTexts_)
        .arg(kMaxCellText);
  }

 private:
  static bool inExcelRange(const QDate& date) { return date.isValid() && date.year() >= 1900; }

  // A time alone has no date part: libxlsxwriter takes year, month and day 0 for that.
  static lxw_datetime moment(const QDate& date, int msOfDay) {
    lxw_datetime when = {};
    if (date.isValid()) {
      when.year = date.year();
      when.month = date.month();
      when.day = date.day();
    }
    when.hour = msOfDay / 3600000;
    when.min = msOfDay / 60000 % 60;
    // Example: msOfDay 45296789 gives hour 12, min 34 and sec 56.789.
    when.sec = msOfDay / 1000 % 60 + msOfDay % 1000 / 1000.0;
    return when;
  }

  // The format belongs to the workbook and is freed with it.
  lxw_format* numberFormat(const char* pattern) {
    lxw_format* format = workbook_add_format(workbook_);
    format_set_num_format(format, pattern);
    return format;
  }

  [[noreturn]] void failed(const QString& reason) {
    throw data::DataError(cannotWriteText(path_, reason), data::DataErrorKind::CannotOpen);
  }

  QString path_;
  lxw_workbook* workbook_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* date_ = nullptr;
  lxw_format* time_ = nullptr;
  lxw_format* dateTime_ = nullptr;
  int cutTexts_ = 0;
  // Stateless: each cell is encoded on its own, and nothing carries over from the previous text.
  QStringEncoder toUtf8_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
  QByteArray utf8_;
};

}  // namespace

QString writeXlsxTable(const ExportTable& table, const QString& path, XlsxCells cells) {
  const QList<ExportColumn> columns = table.columns();
  // The +1 is the title row: 1048575 table rows fit, one more throws. The check comes before the
  // Workbook is made, so nothing has been opened yet.
  if (table.rowCount() + 1 > kMaxRows || columns.size() > kMaxColumns)
    throw data::DataError(
        QStringLiteral(
            "Excel工作簿(*.xlsx)最多容纳%1行（含标题行）、%2列，要导出的数据有%3行、%4列。")
            .arg(kMaxRows)
            .arg(kMaxColumns)
            .arg(table.rowCount() + 1)
            .arg(columns.size()),
        data::DataErrorKind::NotSupported);
  Workbook workbook(path);
  for (int column = 0; column < columns.size(); ++column) {
    if (columns[column].widthInCharacters > 0)
      workbook.setWidth(column, columns[column].widthInCharacters);
    workbook.writeText(0, column, columns[column].title);
  }
  // One scratch string is handed to every shownText call; writeText converts what it gets before
  // the next call.
  QString scratch;
  for (int row = 0; row < table.rowCount(); ++row) {
    for (int column = 0; column < columns.size(); ++column) {
      const ExportColumnKind kind = columns[column].kind;
      if (kind == ExportColumnKind::Picture) {
        workbook.writeText(row + 1, column, kPictureCellText);
        continue;
      }
      // A missing typed value, or one writeTyped refuses, falls through to the shown text.
      if (cells == XlsxCells::Typed && kind == ExportColumnKind::Value)
        if (const auto typed = table.typedValue(row, column);
            typed && workbook.writeTyped(row + 1, column, *typed))
          continue;
      workbook.writeText(row + 1, column, table.shownText(row, column, scratch));
    }
  }
  // Throws CannotOpen if writing fails; otherwise it returns the cut-text warning, empty when
  // nothing was cut.
  return workbook.close();
}

}  // namespace qor::office
