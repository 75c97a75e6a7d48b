#include "platform/ui/ReportPage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVector>

#include "platform/ui/ReportLines.h"

namespace qor::ui {
namespace {

struct TableShape {
  QVector<int> edges;  // left edge of each column and the table's right edge, from the left
  int left = 0;
  int width() const { return edges.last(); }
};

TableShape tableShape(const ReportLines& lines, const ReportLook& look, int pageWidth,
                      QPointF scale, int letterWidth) {
  TableShape shape;
  shape.edges.append(0);
  for (const ReportColumn& column : lines.columns()) {
    const int added = column.printed() ? int(column.width * scale.x()) + letterWidth / 2 : 0;
    shape.edges.append(shape.edges.last() + added);
  }
  shape.left = look.position == ReportPosition::PaperCenter ? (pageWidth - shape.width()) / 2
                                                            : int(look.offsetX * scale.x());
  if (shape.left <= 0) shape.left = int(look.offsetX * scale.x());
  return shape;
}

void drawCell(QPainter& painter, const QString& text, Qt::Alignment alignment, int left, int right,
              int top, int letterWidth) {
  if (text.isEmpty()) return;
  const QFontMetrics metrics = painter.fontMetrics();
  const int width = metrics.horizontalAdvance(text);
  int x = left + letterWidth;
  if (alignment & Qt::AlignRight)
    x = right - letterWidth - width;
  else if (alignment & Qt::AlignHCenter)
    x = left + (right - left - width) / 2;
  painter.drawText(x, top + metrics.ascent(), text);
}

// The title over the table (or the paper); returns where the table starts.
int drawTitle(QPainter& painter, const ReportLook& look, const TableShape& table, int pageWidth,
              int top, QPointF scale) {
  const int lineHeight = painter.fontMetrics().height();
  if (look.title.isEmpty()) return top + int(30 * scale.y()) + lineHeight / 2;
  painter.save();
  painter.setFont(look.titleFont);
  const QFontMetrics metrics = painter.fontMetrics();
  const int width = metrics.horizontalAdvance(look.title);
  const int x = look.position == ReportPosition::PaperCenter
                    ? (pageWidth - width) / 2
                    : std::max(0, int(look.offsetX * scale.x()) + (table.width() - width) / 2);
  painter.drawText(x, top + metrics.ascent(), look.title);
  const int titleHeight = metrics.height();
  painter.restore();
  return top + titleHeight + titleHeight / 2 + lineHeight / 2;
}

}  // namespace

int linesPerPageOf(int pageHeight, const QFont& font) {
  return std::max(1, pageHeight / (2 * QFontMetrics(font).height()) - 5);
}

void drawReportPage(QPainter& painter, const ReportLines& lines, const ReportLook& look, int page,
                    QSize pageSize, QPointF scale) {
  painter.save();
  painter.fillRect(QRect(QPoint(0, 0), pageSize), Qt::white);
  painter.setFont(look.font);
  painter.setPen(QPen(Qt::black, 0));
  const QFontMetrics metrics = painter.fontMetrics();
  const int h = metrics.height();
  const int letterWidth = metrics.horizontalAdvance(QLatin1Char('X'));
  const TableShape table = tableShape(lines, look, pageSize.width(), scale, letterWidth);
  const bool hLine = look.options.testFlag(ReportOption::HLine);
  const bool vLine = look.options.testFlag(ReportOption::VLine);
  const int right = table.left + table.width();
  auto ruleAcross = [&](int y) { painter.drawLine(table.left, y, right, y); };

  const int tableTop = drawTitle(painter, look, table, pageSize.width(), h + h / 2, scale);
  if (hLine || vLine) ruleAcross(tableTop);

  // The header lines, then this page's body lines.
  const QVector<ReportLines::Line>& all = lines.lines();
  const int header = lines.headerLineCount();
  const int first = header + (page - 1) * look.linesPerPage;
  const int last = std::min(int(all.size()), first + look.linesPerPage);
  QVector<int> shown;
  for (int i = 0; i < header; ++i) shown.append(i);
  for (int i = first; i < last; ++i) shown.append(i);

  int y = tableTop;
  for (int n = 0; n < shown.size(); ++n) {
    const int index = shown[n];
    const ReportLines::Line& line = all[index];
    if (hLine && (line.startsRecord || index == first)) ruleAcross(y);
    for (int column = 0; column < lines.columns().size(); ++column) {
      const ReportColumn& shape = lines.columns()[column];
      if (!shape.printed()) continue;
      const Qt::Alignment alignment = index < header ? shape.titleAlignment : shape.alignment;
      drawCell(painter, line.cells.value(column), alignment, table.left + table.edges[column],
               table.left + table.edges[column + 1], y + h / 2, letterWidth);
    }
    const bool lastOfReport = index + 1 == all.size();
    const bool nextStartsRecord = !lastOfReport && all[index + 1].startsRecord;
    y += nextStartsRecord || lastOfReport ? 2 * h : h;
    const bool pageEndsInsideRecord = n + 1 == shown.size() && !lastOfReport && !nextStartsRecord;
    if (pageEndsInsideRecord) y += h;
  }
  if (hLine || vLine) ruleAcross(y);
  if (vLine)
    for (int edge : table.edges)
      painter.drawLine(table.left + edge, tableTop, table.left + edge, y);

  if (look.options.testFlag(ReportOption::PageCode)) {
    painter.setFont(QFont(QStringLiteral("宋体"), 12));
    const QString code = QStringLiteral("-%1-").arg(page);
    const QFontMetrics codeMetrics = painter.fontMetrics();
    painter.drawText((pageSize.width() - codeMetrics.horizontalAdvance(code)) / 2,
                     pageSize.height() - int(40 * scale.y()), code);
  }
  painter.restore();
}

}  // namespace qor::ui
