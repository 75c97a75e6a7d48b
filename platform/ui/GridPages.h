#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

#include "platform/ui/GridPrintTexts.h"

class QPainter;
class QPrinter;
class QTableView;
class QTextDocument;

namespace qor::ui {

// A grid's printed pages on one printer, laid out page by page as they are asked for: each
// page holds the header and footer texts, then whatever comes next of the rich text before
// the grid, the column titles and the rows (titles again on every page), and the rich text
// after it. What is printed is fixed when the pages are made: the rows the grid has then,
// its shown columns, their widths and the fonts. Only where each page starts is kept, so
// the first pages can be drawn long before the last is known.
class GridPages {
 public:
  // The grid and the printer must outlive the pages.
  GridPages(const QTableView& grid, const GridPrintTexts& texts, const QPrinter& printer);
  ~GridPages();
  GridPages(const GridPages&) = delete;
  GridPages& operator=(const GridPages&) = delete;

  // Lays out pages until page `page` (from 1) is known; false when the grid has fewer pages.
  bool layOutTo(int page);
  // Lays out the next page, unless every page is known.
  void layOutNext();
  bool complete() const { return complete_; }
  // The pages laid out so far: every page once complete().
  int knownPages() const { return int(starts_.size()) - (complete_ ? 0 : 1); }

  // Whether the grid has page `page` (from 1), laying out the pages before it.
  bool hasPage(int page);
  // Draws page `page` on `painter`, whose device has the printer's resolution and paper,
  // laying it out on the way; false when the grid has no such page.
  bool drawPage(QPainter& painter, int page);

 private:
  // Where a page starts: in the rich text before the grid, in the rows, in the rich text
  // after it, or past the end.
  struct Cursor {
    enum Part { Before, Rows, After, End } part = Before;
    int row = 0;
    double shown = 0;  // of the rich text, in device pixels
  };

  // Fills page `number` from `start` and returns where the next page starts; draws on
  // `painter` when there is one, else only measures.
  Cursor fillPage(Cursor start, int number, QPainter* painter);
  // Takes the start of the page after the last one laid out.
  void addNextStart(Cursor next);
  double drawBand(const PageTexts& texts, const QFont& font, Qt::Alignment side, int number,
                  QPainter* painter) const;
  QStringList cellsOf(int row) const;
  double rowHeight(const QStringList& cells) const;
  void drawRow(QPainter& painter, double y, const QStringList& cells, double height,
               const QVector<Qt::Alignment>& alignments) const;
  std::unique_ptr<QTextDocument> richText(const QString& html) const;

  const QTableView& grid_;
  const QPrinter& printer_;
  GridPrintTexts texts_;
  double scale_ = 1;
  QFont gridFont_, headerFont_, footerFont_;
  std::optional<QFontMetricsF> gridMetrics_;
  QRectF page_;
  double padding_ = 0;
  QVector<int> columns_;
  QVector<double> widths_;
  QStringList titles_;
  Qt::Alignment titleAlignment_;
  int rowCount_ = 0;
  std::unique_ptr<QTextDocument> before_, after_;
  QVector<Cursor> starts_;  // of every page laid out, and of the next one until complete
  bool complete_ = false;
};

}  // namespace qor::ui
