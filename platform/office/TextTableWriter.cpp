/*
 * Writes an export table as tab-separated text: a header line of column titles, then one line of
 * displayed cell texts per row. The text is encoded as UTF-8 behind a byte-order mark and passed
 * to writeExportFile.
 */
#include "platform/office/TextTableWriter.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/office/ExportFile.h"
#include "platform/office/ExportTable.h"

namespace qor::office {

namespace {

QString oneLine(QString text) {
  // CR LF is tried first, so a Windows line end becomes one space and not two.
  static const QRegularExpression breaks(QStringLiteral("\r\n|[\t\r\n]"));
  return text.replace(breaks, QStringLiteral(" "));
}

QString line(const QStringList& cells) { return cells.join(u'\t') + QStringLiteral("\r\n"); }

}  // namespace

void writeTextTable(const ExportTable& table, const QString& path) {
  const QList<ExportColumn> columns = table.columns();
  QStringList titles;
  for (const ExportColumn& column : columns) titles << oneLine(column.title);
  QString text = line(titles);
  for (int row = 0; row < table.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < columns.size(); ++column)
      cells << oneLine(table.text(row, column));
    text += line(cells);
  }
  writeExportFile(path, QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8());
}

}  // namespace qor::office
