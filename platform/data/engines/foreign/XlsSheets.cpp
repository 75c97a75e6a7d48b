/*
 * Reads an Excel 97–2003 workbook through FreeXL into SheetCells. FreeXlWorkbook's constructor
 * opens the file and rejects unreadable or password-protected workbooks. sheets() then walks every
 * worksheet in workbook order, making each one FreeXL's active sheet before reading its cells. The
 * handle lives in a unique_ptr with FreeXlClose, so it is closed on every path, including throws
 * from fail. Every failure surfaces as a CannotOpen DataError with the path appended.
 */
#include "platform/data/engines/foreign/XlsSheets.h"

#include <freexl.h>
#include <QDateTime>
#include <memory>

#include "platform/data/DataError.h"

namespace qor::data {

namespace {

// FreeXL wants its handle closed even when opening failed.
struct FreeXlClose {
  void operator()(const void* handle) const { freexl_close(handle); }
};

class FreeXlWorkbook {
 public:
  explicit FreeXlWorkbook(const QString& path) : path_(path) {
    const void* handle = nullptr;
    const int opened = freexl_open(path.toLocal8Bit().constData(), &handle);
    // The handle is stored before the result is checked, so a failed open is still closed when the
    // throw unwinds the constructor.
    handle_.reset(handle);
    if (opened != FREEXL_OK)
      fail(QStringLiteral("无法读取 Excel 文件，它已损坏或不是 Excel 97-2003 工作簿: "));
    // If the protection query itself fails, protection stays plain and the workbook is read.
    unsigned int protection = FREEXL_BIFF_PLAIN;
    if (freexl_get_info(handle_.get(), FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED)
      fail(QStringLiteral("Excel 工作簿有密码保护，无法读取: "));
  }

  std::vector<SheetCells> sheets() const {
    unsigned int count = 0;
    // A failed count query yields no sheets rather than an error.
    if (freexl_get_info(handle_.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
    std::vector<SheetCells> sheets;
    for (unsigned short i = 0; i < count; ++i) sheets.push_back(sheet(i));
    return sheets;
  }

 private:
  [[noreturn]] void fail(const QString& message) const {
    throw DataError(message + path_, DataErrorKind::CannotOpen);
  }

  // Dimensions and cell values are read from the active worksheet, so selecting the sheet must
  // come before both.
  SheetCells sheet(unsigned short index) const {
    const char* name = nullptr;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_get_worksheet_name(handle_.get(), index, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle_.get(), index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_.get(), &rowCount, &columnCount) != FREEXL_OK)
      fail(QStringLiteral("无法读取 Excel 工作表: "));
    SheetCells sheet{QString::fromUtf8(name), {}};
    for (unsigned int r = 0; r < rowCount; ++r) {
      // Each row starts at the full sheet width, then loses its trailing nulls to keep the
      // short-row rule. An all-empty row stays as an empty vector so later rows keep their
      // positions.
      std::vector<QVariant> row(columnCount);
      for (unsigned short c = 0; c < columnCount; ++c) row[c] = cell(r, c);
      while (!row.empty() && row.back().isNull()) row.pop_back();
      sheet.rows.push_back(std::move(row));
    }
    return sheet;
  }

  QVariant cell(unsigned int row, unsigned short column) const {
    FreeXL_CellValue value;
    // A cell FreeXL cannot read becomes null instead of failing the whole sheet.
    if (freexl_get_cell_value(handle_.get(), row, column, &value) != FREEXL_OK) return {};
    switch (value.type) {
      case FREEXL_CELL_INT:
        return qlonglong(value.value.int_value);
      // Doubles are left as they are. SheetSource later counts whole ones as integers.
      case FREEXL_CELL_DOUBLE:
        return value.value.double_value;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(value.value.text_value);
      case FREEXL_CELL_DATE:
        // FreeXL hands dates, times and date-times over as text, which these cases parse back into
        // Qt types.
        return QDate::fromString(QString::fromLatin1(value.value.text_value), Qt::ISODate);
      case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(value.value.text_value),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(value.value.text_value), Qt::ISODate);
      default:
        return {};
    }
  }

  QString path_;
  std::unique_ptr<const void, FreeXlClose> handle_;
};

}  // namespace

// The workbook is a temporary, closed once its sheets have been returned.
std::vector<SheetCells> readXlsSheets(const QString& path) { return FreeXlWorkbook(path).sheets(); }

}  // namespace qor::data
