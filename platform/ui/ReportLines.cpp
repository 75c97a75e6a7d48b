#include "platform/ui/ReportLines.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>

namespace qor::ui {

ReportLines::ReportLines(QVector<ReportColumn> columns, const QFont& font)
    : columns_(std::move(columns)), font_(font) {
  const int narrowest = 3 * QFontMetrics(font_).horizontalAdvance(QLatin1Char('X'));
  for (ReportColumn& column : columns_)
    if (column.width < narrowest) column.width = 1;
}

void ReportLines::addHeader() {
  QStringList titles;
  for (const ReportColumn& column : columns_) titles.append(column.title);
  addWrapped(titles);
  headerLines_ = int(lines_.size());
}

void ReportLines::addRecord(const QStringList& cells) { addWrapped(cells); }

int ReportLines::pageCount(int linesPerPage) const {
  if (linesPerPage <= 0) return 1;
  return std::max(1, (bodyLineCount() + linesPerPage - 1) / linesPerPage);
}

// The record takes as many lines as its longest wrapped cell.
void ReportLines::addWrapped(const QStringList& cells) {
  QVector<QStringList> wrapped;
  int height = 1;
  for (int column = 0; column < columns_.size(); ++column) {
    const ReportColumn& shape = columns_[column];
    wrapped.append(shape.printed() ? wrap(cells.value(column), shape.width) : QStringList());
    height = std::max(height, int(wrapped.last().size()));
  }
  for (int line = 0; line < height; ++line) {
    Line text;
    text.startsRecord = line == 0;
    for (const QStringList& cell : wrapped) text.cells.append(cell.value(line));
    lines_.append(text);
  }
}

// The text's lines as a word-wrapping box `width` pixels wide shows them: at spaces where
// it can, inside a word where a word is wider than the box, and at its own line breaks.
QStringList ReportLines::wrap(const QString& text, int width) const {
  QStringList result;
  QString plain = text;
  plain.replace(QLatin1String("\r\n"), QLatin1String("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
    if (paragraph.isEmpty()) {
      result.append(QString());
      continue;
    }
    QTextLayout layout(paragraph, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      result.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
  }
  while (result.size() > 1 && result.last().isEmpty()) result.removeLast();
  return result;
}

}  // namespace qor::ui
