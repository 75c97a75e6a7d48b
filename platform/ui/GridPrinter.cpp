#include "platform/ui/GridPrinter.h"

#include <QPainter>
#include <QPrinter>

#include "platform/ui/GridPages.h"
#include "platform/ui/GridPrintPreview.h"

namespace qor::ui {
namespace {

constexpr double kMarginMillimetres = 10;

}  // namespace

GridPrinter::GridPrinter(QTableView& grid) : grid_(&grid) {
  texts.headerFont = texts.footerFont = grid.font();
}

void GridPrinter::setUpPrinter(QPrinter& printer) const {
  printer.setPageLayout(QPageLayout(
      printer.pageLayout().pageSize(), orientation,
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter));
}

int GridPrinter::print(QPrinter& printer, int first, int last) const {
  if (!grid_ || !grid_->model()) return 0;
  GridPages pages(*grid_, texts, printer);
  QPainter painter(&printer);
  int printed = 0;
  for (int page = std::max(first, 1); page <= last && pages.hasPage(page); ++page) {
    if (printed++ > 0) printer.newPage();
    pages.drawPage(painter, page);
  }
  return printed;
}

void GridPrinter::preview(QWidget* parent) {
  if (!grid_ || !grid_->model()) return;
  GridPrintPreview dialog(*this, parent);
  dialog.exec();
}

}  // namespace qor::ui
