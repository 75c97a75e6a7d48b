/*
 * Builds the whole page as one QString and writes it as UTF-8 through writeExportFile. It holds a
 * header row of escaped titles, then one row of escaped table.text() cells per table row.
 */
#include "platform/office/HtmlTableWriter.h"

#include <QFileInfo>

#include "platform/office/ExportFile.h"
#include "platform/office/ExportTable.h"

namespace qor::office {

namespace {

QString cellHtml(const QString& text) {
  QString html = text.toHtmlEscaped();
  // "\r\n" is replaced before a lone "\n" so a Windows line break yields one <br>, not two; a lone
  // "\r" is kept as is.
  html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  html.replace(u'\n', QStringLiteral("<br>"));
  return html;
}

}  // namespace

void writeHtmlTable(const ExportTable& table, const QString& path) {
  const QList<ExportColumn> columns = table.columns();
  // The page title is the output file's name without its last suffix, e.g. "sales.v2.htm" gives
  // "sales.v2", escaped like the cells.
  QString html = QStringLiteral(
                     "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                     "<title>%1</title>\r\n</head>\r\n<body>\r\n"
                     "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr>")
                     .arg(QFileInfo(path).completeBaseName().toHtmlEscaped());
  for (const ExportColumn& column : columns)
    html += QStringLiteral("<th>%1</th>").arg(cellHtml(column.title));
  html += QStringLiteral("</tr>\r\n");
  for (int row = 0; row < table.rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < columns.size(); ++column)
      html += QStringLiteral("<td>%1</td>").arg(cellHtml(table.text(row, column)));
    html += QStringLiteral("</tr>\r\n");
  }
  html += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
  writeExportFile(path, html.toUtf8());
}

}  // namespace qor::office
