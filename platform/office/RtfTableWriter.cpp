#include "platform/office/RtfTableWriter.h"

#include "platform/office/ExportFile.h"
#include "platform/office/ExportTable.h"

namespace qor::office {

namespace {

// About 120 twips to a character of a 10.5-point font.
constexpr int kTwipsPerCharacter = 120;
constexpr double kDefaultWidthInCharacters = 12;

QString rowStart(const QList<ExportColumn>& columns) {
  QString rtf = QStringLiteral("\\trowd\\trgaph108\\trleft0");
  int right = 0;
  for (const ExportColumn& column : columns) {
    const double characters =
        column.widthInCharacters > 0 ? column.widthInCharacters : kDefaultWidthInCharacters;
    right += int(characters * kTwipsPerCharacter);
    rtf += QStringLiteral(
               "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
               "\\clbrdrr\\brdrs\\brdrw10\\cellx%1")
               .arg(right);
  }
  return rtf + QStringLiteral("\r\n");
}

// "\", "{" and "}" escaped, line breaks as \line, tabs as \tab, characters beyond ASCII as
// \uN? with N the signed UTF-16 code unit (a pair of them for characters beyond the BMP).
QString rtfEscaped(const QString& text) {
  QString rtf;
  rtf.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (c == u'\\' || c == u'{' || c == u'}')
      rtf += u'\\' + QString(c);
    else if (c == u'\n' || c == u'\r')
      rtf += QStringLiteral("\\line ");
    else if (c == u'\t')
      rtf += QStringLiteral("\\tab ");
    else if (c.unicode() < 0x80)
      rtf += c;
    else
      rtf += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
  }
  return rtf;
}

// The space after a control word ends it; any other space is text.
QString cell(const QString& text, bool bold) {
  const QString format = bold ? QStringLiteral("\\pard\\intbl{\\b %1}\\cell\r\n")
                              : QStringLiteral("\\pard\\intbl %1\\cell\r\n");
  return format.arg(rtfEscaped(text));
}

}  // namespace

void writeRtfTable(const ExportTable& table, const QString& path) {
  const QList<ExportColumn> columns = table.columns();
  const QString start = rowStart(columns);
  QString rtf = QStringLiteral(
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\r\n"
      "\\f0\\fs21\r\n");
  rtf += start;
  for (const ExportColumn& column : columns) rtf += cell(column.title, true);
  rtf += QStringLiteral("\\row\r\n");
  for (int row = 0; row < table.rowCount(); ++row) {
    rtf += start;
    for (int column = 0; column < columns.size(); ++column)
      rtf += cell(table.text(row, column), false);
    rtf += QStringLiteral("\\row\r\n");
  }
  rtf += QStringLiteral("\\pard\\par\r\n}\r\n");
  writeExportFile(path, rtf.toLatin1());
}

}  // namespace qor::office
