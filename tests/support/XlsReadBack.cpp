#include "support/XlsReadBack.h"

#include <freexl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace qor::test {

namespace {

QString cellText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return QString::number(cell.value.double_value, 'g', 15);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return QString::fromUtf8(cell.value.text_value);
    default:
      return {};
  }
}

// Comma-separated rows with fields in double quotes where they hold commas, quotes
// (doubled) or line breaks.
QList<QStringList> parseCsv(const QString& text) {
  QList<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c != u'"')
        field += c;
      else if (i + 1 < text.size() && text[i + 1] == u'"')
        field += text[++i];
      else
        quoted = false;
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      row << field;
      field.clear();
    } else if (c == u'\n') {
      row << field;
      field.clear();
      rows << row;
      row.clear();
    } else if (c != u'\r') {
      field += c;
    }
  }
  if (!field.isEmpty() || !row.isEmpty()) rows << (row << field);
  return rows;
}

}  // namespace

XlsSheet readXlsWithLibreOffice(const QString& path, const QString& importFilter) {
  XlsSheet sheet;
  const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (office.isEmpty()) {
    ADD_FAILURE() << "LibreOffice (soffice) is not installed";
    return sheet;
  }
  QTemporaryDir out;
  QProcess convert;
  // A profile of its own, so a running LibreOffice of the user is not asked instead.
  QStringList arguments = {
      QStringLiteral("-env:UserInstallation=file://") + out.filePath("profile"),
      QStringLiteral("--headless")};
  if (!importFilter.isEmpty()) arguments << QStringLiteral("--infilter=") + importFilter;
  arguments << QStringLiteral("--convert-to")
            << QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76")
            << QStringLiteral("--outdir") << out.path() << path;
  convert.start(office, arguments);
  if (!convert.waitForFinished(180000) || convert.exitCode() != 0) {
    ADD_FAILURE() << "LibreOffice cannot convert " << path.toStdString() << ": "
                  << convert.readAllStandardError().toStdString();
    return sheet;
  }
  QFile csv(QDir(out.path()).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv")));
  if (!csv.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "LibreOffice wrote no CSV for " << path.toStdString();
    return sheet;
  }
  sheet.rows = parseCsv(QString::fromUtf8(csv.readAll()));
  return sheet;
}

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
