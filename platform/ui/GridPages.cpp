#include "platform/ui/GridPages.h"

#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableView>
#include <QTextDocument>

#include "platform/ui/ShownColumns.h"

namespace qor::ui {
namespace {

QString withPageNumber(QString text, int page) {
  return text.replace(QLatin1String("&[page]"), QString::number(page));
}

// A font sized in screen pixels keeps its size on paper.
QFont forPaper(QFont font, double screenDpi) {
  if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize() * 72.0 / screenDpi);
  return font;
}

}  // namespace

GridPages::GridPages(const QTableView& grid, const GridPrintTexts& texts, const QPrinter& printer)
    : grid_(grid), printer_(printer), texts_(texts) {
  const double screenDpi = grid.logicalDpiX();
  scale_ = printer.resolution() / screenDpi;
  gridFont_ = forPaper(grid.font(), screenDpi);
  gridMetrics_.emplace(gridFont_, &printer);
  headerFont_ = forPaper(texts.headerFont, screenDpi);
  footerFont_ = forPaper(texts.footerFont, screenDpi);
  // A printer's painter starts at the top left of the paint rectangle, inside the margins.
  page_ = QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  padding_ = 2 * scale_;
  columns_ = shownColumns(*grid.horizontalHeader());
  for (int column : columns_) {
    widths_.append(grid.columnWidth(column) * scale_);
    titles_.append(grid.model()->headerData(column, Qt::Horizontal).toString());
  }
  double total = 0;
  for (double width : widths_) total += width;
  if (total > page_.width())
    for (double& width : widths_) width *= page_.width() / total;
  titleAlignment_ = grid.horizontalHeader()->defaultAlignment();
  rowCount_ = grid.model()->rowCount();
  before_ = richText(texts.beforeGrid);
  after_ = richText(texts.afterGrid);
  starts_.append(Cursor());
}

GridPages::~GridPages() = default;

bool GridPages::layOutTo(int page) {
  while (knownPages() < page && !complete_) layOutNext();
  return page <= knownPages();
}

void GridPages::layOutNext() {
  if (!complete_) addNextStart(fillPage(starts_.last(), int(starts_.size()), nullptr));
}

void GridPages::addNextStart(Cursor next) {
  if (next.part == Cursor::End)
    complete_ = true;
  else
    starts_.append(next);
}

bool GridPages::hasPage(int page) {
  layOutTo(page - 1);
  return page >= 1 && page <= int(starts_.size());
}

bool GridPages::drawPage(QPainter& painter, int page) {
  if (!hasPage(page)) return false;
  const Cursor next = fillPage(starts_[page - 1], page, &painter);
  // Drawing the page after the last one laid out lays it out as well.
  if (page == int(starts_.size()) && !complete_) addNextStart(next);
  return true;
}

GridPages::Cursor GridPages::fillPage(Cursor at, int number, QPainter* painter) {
  const double top =
      page_.top() + drawBand(texts_.header, headerFont_, Qt::AlignTop, number, painter);
  const double bottom =
      page_.bottom() - drawBand(texts_.footer, footerFont_, Qt::AlignBottom, number, painter);
  double y = top;
  for (;;) {
    switch (at.part) {
      case Cursor::Before:
      case Cursor::After: {
        // The rich text in slices as tall as the room left on each page.
        QTextDocument* text = at.part == Cursor::Before ? before_.get() : after_.get();
        const double height = text ? text->size().height() : 0;
        while (at.shown < height) {
          double room = bottom - y;
          if (room <= 0) {
            if (y > top) return at;
            room = height - at.shown;  // a page with no room at all takes the rest
          }
          const double slice = std::min(room, height - at.shown);
          if (painter) {
            painter->save();
            painter->translate(page_.left(), y - at.shown);
            text->drawContents(painter, QRectF(0, at.shown, page_.width(), slice));
            painter->restore();
          }
          at.shown += slice;
          y += slice;
        }
        at = Cursor{at.part == Cursor::Before ? Cursor::Rows : Cursor::End};
        break;
      }
      case Cursor::Rows: {
        const double titlesHeight = rowHeight(titles_);
        if (y + titlesHeight > bottom && y > top) return at;
        if (painter) {
          double x = page_.left();
          for (double width : widths_) {
            painter->fillRect(QRectF(x, y, width, titlesHeight), QColor(0xF0, 0xF0, 0xF0));
            x += width;
          }
          drawRow(*painter, y, titles_, titlesHeight,
                  QVector<Qt::Alignment>(titles_.size(), titleAlignment_));
        }
        y += titlesHeight;
        const double titlesBottom = y;
        for (; at.row < rowCount_; ++at.row) {
          const QStringList cells = cellsOf(at.row);
          // A row taller than a page is cut at the page's foot.
          const double height = std::min(rowHeight(cells), bottom - titlesBottom);
          if (y + height > bottom && y > titlesBottom) return at;
          if (painter) {
            QVector<Qt::Alignment> alignments;
            for (int column : columns_)
              alignments.append(Qt::Alignment(
                  grid_.model()->index(at.row, column).data(Qt::TextAlignmentRole).toInt()));
            drawRow(*painter, y, cells, height, alignments);
          }
          y += height;
        }
        at = Cursor{Cursor::After};
        break;
      }
      case Cursor::End:
        return at;
    }
  }
}

// The three texts of a header or footer band; its height (with a gap to the body).
double GridPages::drawBand(const PageTexts& texts, const QFont& font, Qt::Alignment side,
                           int number, QPainter* painter) const {
  const QString parts[3] = {texts.left, texts.centre, texts.right};
  const Qt::Alignment across[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  const QFontMetricsF metrics(font, &printer_);
  if (painter) painter->setFont(font);
  double height = 0;
  for (int i = 0; i < 3; ++i) {
    const QString text = withPageNumber(parts[i], number);
    if (text.isEmpty()) continue;
    const int flags = int(across[i] | side | Qt::TextWordWrap);
    const QRectF bounds = metrics.boundingRect(page_, flags, text);
    if (painter) painter->drawText(bounds, flags, text);
    height = std::max(height, bounds.height());
  }
  return height > 0 ? height + metrics.height() / 2.0 : 0;
}

QStringList GridPages::cellsOf(int row) const {
  QStringList cells;
  for (int column : columns_) cells.append(grid_.model()->index(row, column).data().toString());
  return cells;
}

double GridPages::rowHeight(const QStringList& cells) const {
  const QFontMetricsF& metrics = *gridMetrics_;
  double height = metrics.height();
  for (int i = 0; i < cells.size(); ++i) {
    const double room = std::max(1.0, widths_[i] - 2 * padding_);
    const QString& text = cells[i];
    // Most cells take one line; only those that may not are wrapped to be measured.
    if (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= room) continue;
    height = std::max(
        height, metrics.boundingRect(QRectF(0, 0, room, 1e9), Qt::TextWordWrap, text).height());
  }
  return height + 2 * padding_;
}

void GridPages::drawRow(QPainter& painter, double y, const QStringList& cells, double height,
                        const QVector<Qt::Alignment>& alignments) const {
  painter.setFont(gridFont_);
  painter.setPen(QPen(Qt::black, scale_));
  double x = page_.left();
  for (int i = 0; i < cells.size(); ++i) {
    const QRectF cell(x, y, widths_[i], height);
    const Qt::Alignment horizontal = alignments[i] & Qt::AlignHorizontal_Mask;
    painter.drawText(cell.adjusted(padding_, padding_, -padding_, -padding_),
                     (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap,
                     cells[i]);
    painter.drawRect(cell);
    x += widths_[i];
  }
}

// The rich text as wide as the body in the grid's font, or nothing when there is none.
std::unique_ptr<QTextDocument> GridPages::richText(const QString& html) const {
  if (html.trimmed().isEmpty()) return nullptr;
  auto document = std::make_unique<QTextDocument>();
  document->documentLayout()->setPaintDevice(const_cast<QPrinter*>(&printer_));
  document->setDefaultFont(gridFont_);
  document->setHtml(html);
  document->setTextWidth(page_.width());
  return document;
}

}  // namespace qor::ui
