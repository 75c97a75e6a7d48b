#include "platform/ui/GridPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include "platform/ui/ShownColumns.h"

namespace qor::ui {
namespace {

constexpr double kMarginMillimetres = 10;

QString withPageNumber(QString text, int page) {
  return text.replace(QLatin1String("&[page]"), QString::number(page));
}

// A font sized in screen pixels keeps its size on paper.
QFont forPaper(QFont font, double screenDpi) {
  if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize() * 72.0 / screenDpi);
  return font;
}

// One run of pages on a printer: the header and footer of each page, the rich text before
// the grid, the titles and rows (titles again on every page), the rich text after it.
class PrintJob {
 public:
  PrintJob(QPrinter& printer, const QTableView& grid, const GridPrintTexts& texts)
      : printer_(printer), painter_(&printer), grid_(grid), texts_(texts) {
    const double screenDpi = grid.logicalDpiX();
    scale_ = printer.resolution() / screenDpi;
    gridFont_ = forPaper(grid.font(), screenDpi);
    headerFont_ = forPaper(texts.headerFont, screenDpi);
    footerFont_ = forPaper(texts.footerFont, screenDpi);
    page_ = printer.pageLayout().paintRectPixels(printer.resolution());
    padding_ = 2 * scale_;
    columns_ = shownColumns(*grid.horizontalHeader());
    for (int column : columns_) widths_.append(grid.columnWidth(column) * scale_);
    double total = 0;
    for (double width : widths_) total += width;
    if (total > page_.width())
      for (double& width : widths_) width *= page_.width() / total;
  }

  void run() {
    startPage();
    drawRichText(texts_.beforeGrid);
    drawTitles();
    const QAbstractItemModel& model = *grid_.model();
    for (int row = 0; row < model.rowCount(); ++row) {
      QStringList cells;
      for (int column : columns_) cells.append(model.index(row, column).data().toString());
      const double height = rowHeight(cells);
      if (y_ + height > bodyBottom_ && y_ > titlesBottom_) {
        newPage();
        drawTitles();
      }
      drawRow(cells, height, [&](int i) {
        return Qt::Alignment(model.index(row, columns_[i]).data(Qt::TextAlignmentRole).toInt());
      });
    }
    drawRichText(texts_.afterGrid);
  }

 private:
  void startPage() {
    ++pageNumber_;
    const double headerHeight = drawBand(texts_.header, headerFont_, Qt::AlignTop);
    const double footerHeight = drawBand(texts_.footer, footerFont_, Qt::AlignBottom);
    y_ = page_.top() + headerHeight;
    bodyBottom_ = page_.bottom() - footerHeight;
    titlesBottom_ = y_;
  }

  void newPage() {
    printer_.newPage();
    startPage();
  }

  // The three texts of a header or footer band; its height (with a gap to the body).
  double drawBand(const PageTexts& texts, const QFont& font, Qt::Alignment side) {
    const QString parts[3] = {texts.left, texts.centre, texts.right};
    const Qt::Alignment across[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    painter_.setFont(font);
    double height = 0;
    for (int i = 0; i < 3; ++i) {
      const QString text = withPageNumber(parts[i], pageNumber_);
      if (text.isEmpty()) continue;
      const QRectF bounds = painter_.boundingRect(page_, across[i] | side | Qt::TextWordWrap, text);
      painter_.drawText(bounds, across[i] | side | Qt::TextWordWrap, text);
      height = std::max(height, bounds.height());
    }
    return height > 0 ? height + painter_.fontMetrics().height() / 2.0 : 0;
  }

  // A rich text as wide as the body, continued on the next pages when it does not fit.
  void drawRichText(const QString& html) {
    if (html.trimmed().isEmpty()) return;
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer_);
    document.setDefaultFont(gridFont_);
    document.setHtml(html);
    document.setTextWidth(page_.width());
    double shown = 0;
    const double height = document.size().height();
    while (shown < height) {
      double room = bodyBottom_ - y_;
      if (room <= 0) {
        newPage();
        room = bodyBottom_ - y_;
      }
      const double slice = std::min(room, height - shown);
      painter_.save();
      painter_.translate(page_.left(), y_ - shown);
      document.drawContents(&painter_, QRectF(0, shown, page_.width(), slice));
      painter_.restore();
      shown += slice;
      y_ += slice;
    }
  }

  void drawTitles() {
    QStringList titles;
    for (int column : columns_)
      titles.append(grid_.model()->headerData(column, Qt::Horizontal).toString());
    const Qt::Alignment alignment = grid_.horizontalHeader()->defaultAlignment();
    const double height = rowHeight(titles);
    if (y_ + height > bodyBottom_) newPage();
    double x = page_.left();
    for (int i = 0; i < titles.size(); ++i) {
      painter_.fillRect(QRectF(x, y_, widths_[i], height), QColor(0xF0, 0xF0, 0xF0));
      x += widths_[i];
    }
    drawRow(titles, height, [alignment](int) { return alignment; });
    titlesBottom_ = y_;
  }

  double rowHeight(const QStringList& cells) {
    painter_.setFont(gridFont_);
    double height = painter_.fontMetrics().height();
    for (int i = 0; i < cells.size(); ++i) {
      const QRectF room(0, 0, std::max(1.0, widths_[i] - 2 * padding_), 1e9);
      height = std::max(height, painter_.boundingRect(room, Qt::TextWordWrap, cells[i]).height());
    }
    return std::min(height + 2 * padding_, bodyBottom_ - titlesBottom_);
  }

  void drawRow(const QStringList& cells, double height,
               const std::function<Qt::Alignment(int)>& alignmentOf) {
    painter_.setFont(gridFont_);
    painter_.setPen(QPen(Qt::black, scale_));
    double x = page_.left();
    for (int i = 0; i < cells.size(); ++i) {
      const QRectF cell(x, y_, widths_[i], height);
      const Qt::Alignment horizontal = alignmentOf(i) & Qt::AlignHorizontal_Mask;
      painter_.drawText(cell.adjusted(padding_, padding_, -padding_, -padding_),
                        (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap,
                        cells[i]);
      painter_.drawRect(cell);
      x += widths_[i];
    }
    y_ += height;
  }

  QPrinter& printer_;
  QPainter painter_;
  const QTableView& grid_;
  const GridPrintTexts& texts_;
  double scale_ = 1;
  QFont gridFont_, headerFont_, footerFont_;
  QRectF page_;
  double padding_ = 0;
  QVector<int> columns_;
  QVector<double> widths_;
  int pageNumber_ = 0;
  double y_ = 0, bodyBottom_ = 0, titlesBottom_ = 0;
};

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

void GridPrinter::print(QPrinter& printer) const {
  if (!grid_ || !grid_->model()) return;
  PrintJob(printer, *grid_, texts).run();
}

void GridPrinter::preview(QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  setUpPrinter(printer);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("GridPrintPreview"));
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [this](QPrinter* target) { print(*target); });
  dialog.exec();
}

}  // namespace qor::ui
