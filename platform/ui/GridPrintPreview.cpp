#include "platform/ui/GridPrintPreview.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

#include "platform/ui/GridPages.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/PreviewButtons.h"
#include "platform/ui/WaitCursor.h"

namespace qor::ui {
namespace {

// Each turn of the event loop lays out pages for about this long, so the window stays
// responsive while a long grid is laid out.
constexpr int kLayoutTurnMilliseconds = 20;
constexpr double kZoomStep = 1.25;
constexpr double kLeastZoom = 0.25, kMostZoom = 4;

}  // namespace

GridPrintPreview::GridPrintPreview(const GridPrinter& printer, QWidget* parent)
    : QDialog(parent), gridPrinter_(printer) {
  setObjectName(QStringLiteral("GridPrintPreview"));
  setWindowTitle(QStringLiteral("打印预览"));
  setWindowState(Qt::WindowMaximized);
  gridPrinter_.setUpPrinter(printer_);

  auto* print =
      hintedToolButton(this, "PrintBtn", QStringLiteral("打印"), QStyle::SP_DialogSaveButton);
  auto* zoomIn =
      hintedToolButton(this, "ZoomInBtn", QStringLiteral("放大显示"), QStyle::SP_ArrowUp);
  auto* zoomOut =
      hintedToolButton(this, "ZoomOutBtn", QStringLiteral("缩小显示"), QStyle::SP_ArrowDown);
  const PageButtons navigation = pageButtons(this);
  auto* close = closePreviewButton(this);
  zoomLabel_ = named(new QLabel(this), "ZoomLabel");
  pageBox_ = named(new QSpinBox(this), "PageBox");
  pageBox_->setRange(1, 1);
  pageBox_->setPrefix(QStringLiteral("第"));
  pageBox_->setSuffix(QStringLiteral("页"));
  pageCountLabel_ = named(new QLabel(this), "PageCountLabel");

  auto* bar = new QHBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{
           print, zoomIn, zoomOut, zoomLabel_, navigation.first, navigation.prior, pageBox_,
           pageCountLabel_, navigation.next, navigation.last, close})
    bar->addWidget(widget);
  bar->addStretch();

  pageImage_ = named(new QLabel(this), "PageImage");
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(pageImage_);
  scroll->setAlignment(Qt::AlignCenter);
  scroll->setBackgroundRole(QPalette::Dark);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll, 1);

  layout_ = new QTimer(this);
  connect(layout_, &QTimer::timeout, this, &GridPrintPreview::layOutMore);
  connect(print, &QToolButton::clicked, this, &GridPrintPreview::print);
  connect(close, &QToolButton::clicked, this, &GridPrintPreview::reject);
  connect(zoomIn, &QToolButton::clicked, this, [this] { zoomBy(kZoomStep); });
  connect(zoomOut, &QToolButton::clicked, this, [this] { zoomBy(1 / kZoomStep); });
  connect(navigation.first, &QToolButton::clicked, this, [this] { showPage(1); });
  connect(navigation.prior, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(navigation.next, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(navigation.last, &QToolButton::clicked, this, [this] {
    showPage(pageCount());
    showLastWhenKnown_ = !pages_->complete();
  });
  connect(pageBox_, &QSpinBox::valueChanged, this, &GridPrintPreview::showPage);
  restartLayout();
}

GridPrintPreview::~GridPrintPreview() = default;

int GridPrintPreview::pageCount() const { return pages_->knownPages(); }

bool GridPrintPreview::allPagesKnown() const { return pages_->complete(); }

void GridPrintPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (page_ == 0) showPage(1);
  if (!pages_->complete()) layout_->start(0);
}

void GridPrintPreview::hideEvent(QHideEvent* event) {
  layout_->stop();
  QDialog::hideEvent(event);
}

// Lays the pages out afresh for the printer as it is set up now.
void GridPrintPreview::restartLayout() {
  pages_ = std::make_unique<GridPages>(*gridPrinter_.grid(), gridPrinter_.texts, printer_);
  const int shown = page_;
  page_ = 0;
  if (shown > 0) showPage(1);
  showPageCount();
  if (isVisible()) layout_->start(0);
}

void GridPrintPreview::layOutMore() {
  QElapsedTimer turn;
  turn.start();
  while (!pages_->complete() && !turn.hasExpired(kLayoutTurnMilliseconds)) pages_->layOutNext();
  showPageCount();
  if (!pages_->complete()) return;
  layout_->stop();
  if (showLastWhenKnown_) showPage(pageCount());
}

void GridPrintPreview::showPageCount() {
  const int pages = std::max(1, pageCount());
  pageCountLabel_->setText(pages_->complete() ? QStringLiteral("共%1页").arg(pages)
                                              : QStringLiteral("已排%1页…").arg(pages));
  const QSignalBlocker quiet(pageBox_);
  pageBox_->setMaximum(pages);
}

// Paints the page as the printer would, scaled to the screen and the zoom.
void GridPrintPreview::showPage(int page) {
  if (!pages_->hasPage(page)) return;
  page_ = page;
  showLastWhenKnown_ = false;
  const int resolution = printer_.resolution();
  const QPageLayout paper = printer_.pageLayout();
  const QRectF full = paper.fullRectPixels(resolution);
  const double factor = zoom_ * logicalDpiX() / resolution;
  QImage image((full.size() * factor).toSize(), QImage::Format_RGB32);
  const int dotsPerMetre = qRound(resolution / 0.0254);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.scale(factor, factor);
  // A printer's painter starts at the paint rectangle, inside the margins.
  painter.translate(paper.paintRectPixels(resolution).topLeft());
  pages_->drawPage(painter, page);
  painter.end();
  pageImage_->setPixmap(QPixmap::fromImage(image));
  pageImage_->resize(image.size());
  const QSignalBlocker quiet(pageBox_);
  showPageCount();
  pageBox_->setValue(page);
  zoomLabel_->setText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
}

void GridPrintPreview::zoomBy(double factor) {
  zoom_ = std::clamp(zoom_ * factor, kLeastZoom, kMostZoom);
  showPage(page_);
}

int GridPrintPreview::printPages(QPrinter& target, int first, int last) {
  WaitCursor wait;
  return gridPrinter_.print(target, first, last);
}

// The dialog offers the pages known so far as the range until every page is.
void GridPrintPreview::print() {
  const int lastPage = pages_->complete() ? pageCount() : std::numeric_limits<int>::max();
  const QPageLayout paper = printer_.pageLayout();
  const int resolution = printer_.resolution();
  QPrintDialog dialog(&printer_, this);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
  dialog.setMinMax(1, lastPage);
  if (dialog.exec() != QDialog::Accepted) return;
  int first = 1, last = lastPage;
  if (printer_.printRange() == QPrinter::PageRange) {
    first = printer_.fromPage();
    last = printer_.toPage();
  } else if (printer_.printRange() == QPrinter::CurrentPage) {
    first = last = page_;
  }
  printPages(printer_, first, last);
  // Another paper or printer chosen in the dialog changes where the pages break.
  if (!(printer_.pageLayout() == paper) || printer_.resolution() != resolution) restartLayout();
}

}  // namespace qor::ui
