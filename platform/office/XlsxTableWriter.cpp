#include "platform/office/XlsxTableWriter.h"

#include <xlsxwriter.h>
#include <QDateTime>
#include <QFile>

#include "platform/data/DataError.h"
#include "platform/data/VariantTypes.h"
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
    if (!workbook_) failed(QStringLiteral("libxlsxwriter"));
    sheet_ = workbook_add_worksheet(workbook_, "sheet1");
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
  void writeText(int row, int column, const QString& text) {
    if (text.isEmpty()) return;
    // Copied only when something in it changes: most cells are written as they are.
    QString kept = text;
    if (kept.contains(u'\r')) kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (kept.size() > kMaxCellText) {
      ++cutTexts_;
      kept.truncate(kept.at(kMaxCellText - 1).isHighSurrogate() ? kMaxCellText - 1 : kMaxCellText);
    }
    worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), kept.toUtf8().constData(),
                           nullptr);
  }

  // A number, date, time or boolean as such; false for any other value.
  bool writeTyped(int row, int column, const QVariant& value) {
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    if (data::isNumberVariant(value)) {
      worksheet_write_number(sheet_, r, c, value.toDouble(), nullptr);
    } else if (value.typeId() == QMetaType::Bool) {
      worksheet_write_boolean(sheet_, r, c, value.toBool(), nullptr);
    } else if (value.typeId() == QMetaType::QDate && inExcelRange(value.toDate())) {
      lxw_datetime when = moment(value.toDate(), QTime(0, 0));
      worksheet_write_datetime(sheet_, r, c, &when, date_);
    } else if (value.typeId() == QMetaType::QDateTime) {
      const QDateTime dateTime = value.toDateTime();
      if (!inExcelRange(dateTime.date())) return false;
      lxw_datetime when = moment(dateTime.date(), dateTime.time());
      worksheet_write_datetime(sheet_, r, c, &when, dateTime_);
    } else if (value.typeId() == QMetaType::QTime && value.toTime().isValid()) {
      lxw_datetime when = moment(QDate(), value.toTime());
      worksheet_write_datetime(sheet_, r, c, &when, time_);
    } else {
      return false;
    }
    return true;
  }

  // Writes the file; the warning about cut texts, or nothing.
  QString close() {
    const lxw_error error = workbook_close(workbook_);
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
  static lxw_datetime moment(const QDate& date, const QTime& time) {
    lxw_datetime when = {};
    if (date.isValid()) {
      when.year = date.year();
      when.month = date.month();
      when.day = date.day();
    }
    when.hour = time.hour();
    when.min = time.minute();
    when.sec = time.second() + time.msec() / 1000.0;
    return when;
  }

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
};

}  // namespace

QString writeXlsxTable(const ExportTable& table, const QString& path, XlsxCells cells) {
  const QList<ExportColumn> columns = table.columns();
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
  for (int row = 0; row < table.rowCount(); ++row) {
    for (int column = 0; column < columns.size(); ++column) {
      const ExportColumn& kind = columns[column];
      const bool typed = cells == XlsxCells::Typed && kind.kind == ExportColumnKind::Value &&
                         workbook.writeTyped(row + 1, column, table.value(row, column));
      if (!typed) workbook.writeText(row + 1, column, documentText(table, kind, row, column));
    }
  }
  return workbook.close();
}

}  // namespace qor::office
