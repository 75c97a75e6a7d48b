#pragma once

#include <QPageLayout>
#include <QPointer>
#include <QTableView>

#include "platform/ui/GridPrintTexts.h"

class QPrinter;
class QWidget;

namespace qor::ui {

// Prints a grid as a table: the column titles on every page, each row's cells wrapped inside
// their columns, the page header and footer texts ("&[page]" is the page number) in their
// fonts, and the rich text before and after the grid. Columns keep their widths on screen,
// narrowed together when the grid is wider than the paper.
class GridPrinter {
 public:
  explicit GridPrinter(QTableView& grid);

  GridPrintTexts texts;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;

  // Qt's print preview of the grid (in Chinese), printing to any printer or to a PDF file.
  void preview(QWidget* parent);
  // The orientation and the margins on `printer`, for printing without the preview.
  void setUpPrinter(QPrinter& printer) const;
  // Prints every page on `printer`.
  void print(QPrinter& printer) const;

 private:
  QPointer<QTableView> grid_;
};

}  // namespace qor::ui
