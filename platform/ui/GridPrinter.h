#pragma once

#include <QPageLayout>
#include <QPointer>
#include <QTableView>
#include <limits>

#include "platform/ui/GridPrintTexts.h"

class QPrinter;
class QWidget;

namespace qor::ui {

// Prints a grid as a table: the column titles on every page, each row's cells wrapped inside
// their columns, the page header and footer texts ("&[page]" is the page number) in their
// fonts, and the rich text before and after the grid. Columns keep their widths on screen,
// narrowed together when the grid is wider than the paper. The pages are laid out as they
// are needed (GridPages), so the preview shows the first page of a long grid at once.
class GridPrinter {
 public:
  explicit GridPrinter(QTableView& grid);

  GridPrintTexts texts;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;

  // The print preview of the grid (GridPrintPreview), printing to any printer or to a PDF
  // file.
  void preview(QWidget* parent);
  // The orientation and the margins on `printer`, for printing without the preview.
  void setUpPrinter(QPrinter& printer) const;
  // Prints pages `first` to `last` (every page by default) on `printer` as one job; the
  // pages printed.
  int print(QPrinter& printer, int first = 1, int last = std::numeric_limits<int>::max()) const;
  const QTableView* grid() const { return grid_; }

 private:
  QPointer<QTableView> grid_;
};

}  // namespace qor::ui
