#include "platform/ui/TfrmPreviewDbGrid.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/PreviewButtons.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ReportPrinter.h"
#include "platform/ui/TDBExpress.h"
#include "platform/ui/WaitCursor.h"

namespace qor::ui {
namespace {

// Each turn of the event loop lays out records for about this long, checking the clock
// after every run of records.
constexpr int kLayoutTurnMilliseconds = 20;
constexpr int kRecordsPerRun = 50;

// The paper's frame on a preview page: a border along the left and top, a shadow along the
// right and bottom, and grey corner marks 20 pixels in from each corner.
void drawPaperFrame(QPainter& painter, QSize size) {
  const int w = size.width(), h = size.height();
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(0, 0, w - 1, 0);
  painter.drawLine(0, 0, 0, h - 1);
  painter.fillRect(w - 2, 0, 2, h, Qt::black);
  painter.fillRect(0, h - 2, w, 2, Qt::black);
  painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
  const int in = 20, arm = 17;
  for (const QPoint corner :
       {QPoint(in, in), QPoint(w - in, in), QPoint(in, h - in), QPoint(w - in, h - in)}) {
    const int dx = corner.x() < w / 2 ? -1 : 1, dy = corner.y() < h / 2 ? -1 : 1;
    painter.drawLine(corner, corner + QPoint(dx * arm, 0));
    painter.drawLine(corner, corner + QPoint(0, dy * arm));
  }
}

}  // namespace

TfrmPreviewDbGrid::TfrmPreviewDbGrid(TDBExpress& report, QWidget* parent)
    : QDialog(parent), report_(report) {
  setObjectName(QStringLiteral("frmPreviewDbGrid"));
  setWindowTitle(QStringLiteral("打印预览"));
  setWindowState(Qt::WindowMaximized);

  auto* bar = new QHBoxLayout;
  auto* print =
      hintedToolButton(this, "PrintBtn", QStringLiteral("打印"), QStyle::SP_DialogSaveButton);
  auto* setup = hintedToolButton(this, "PrinterSetupBtn", QStringLiteral("打印机设置"),
                                 QStyle::SP_FileDialogDetailedView);
  auto* zoomIn =
      hintedToolButton(this, "ZoomInBtn", QStringLiteral("放大显示"), QStyle::SP_ArrowUp);
  auto* zoomOut =
      hintedToolButton(this, "ZoomOutBtn", QStringLiteral("缩小显示"), QStyle::SP_ArrowDown);
  auto* save =
      hintedToolButton(this, "SaveToFileBtn", QStringLiteral("保存"), QStyle::SP_DialogSaveButton);
  for (QWidget* hidden : {static_cast<QWidget*>(setup), static_cast<QWidget*>(zoomIn),
                          static_cast<QWidget*>(zoomOut), static_cast<QWidget*>(save)})
    hidden->hide();
  const PageButtons navigation = pageButtons(this);
  auto* close = closePreviewButton(this);
  firstPage_ = named(new QSpinBox(this), "SpinEdit1");
  lastPage_ = named(new QSpinBox(this), "SpinEdit2");
  for (QSpinBox* box : {firstPage_, lastPage_}) box->setRange(1, 1);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{print, setup, zoomIn, zoomOut, save, navigation.first,
                                       navigation.prior, navigation.next, navigation.last})
    bar->addWidget(widget);
  bar->addWidget(new QLabel(QStringLiteral("起始页"), this));
  bar->addWidget(firstPage_);
  bar->addWidget(new QLabel(QStringLiteral("结束页"), this));
  bar->addWidget(lastPage_);
  bar->addWidget(close);
  bar->addStretch();

  progressPanel_ = named(new QWidget(this), "ProgressPanel");
  auto* progress = new QHBoxLayout(progressPanel_);
  progress->addWidget(new QLabel(QStringLiteral("正在生成报表,请等待..."), progressPanel_));
  gauge_ = named(new QProgressBar(progressPanel_), "Gauge1");
  gauge_->setStyleSheet(
      QStringLiteral("QProgressBar { background: silver; } "
                     "QProgressBar::chunk { background: blue; }"));
  progress->addWidget(gauge_);
  auto* cancel = named(new QPushButton(QStringLiteral("取消"), progressPanel_), "btnCancel");
  cancel->setToolTip(QStringLiteral("结束报表生成"));
  progress->addWidget(cancel);
  progressPanel_->hide();

  pageImage_ = named(new QLabel(this), "Image1");
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(pageImage_);
  scroll->setAlignment(Qt::AlignCenter);
  scroll->setBackgroundRole(QPalette::Dark);
  pageTab_ = named(new QTabBar(this), "TabSet1");
  pageTab_->setShape(QTabBar::RoundedSouth);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(progressPanel_);
  layout->addWidget(scroll, 1);
  layout->addWidget(pageTab_);

  connect(print, &QToolButton::clicked, this, &TfrmPreviewDbGrid::printPages);
  connect(close, &QToolButton::clicked, this, &TfrmPreviewDbGrid::reject);
  connect(cancel, &QPushButton::clicked, this, &TfrmPreviewDbGrid::endLayout);
  connect(navigation.first, &QToolButton::clicked, this, [this] { showPage(1); });
  connect(navigation.prior, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(navigation.next, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(navigation.last, &QToolButton::clicked, this, [this] { showPage(pageCount_); });
  layout_ = new QTimer(this);
  connect(layout_, &QTimer::timeout, this, &TfrmPreviewDbGrid::layOutMore);
}

TfrmPreviewDbGrid::~TfrmPreviewDbGrid() = default;

void TfrmPreviewDbGrid::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (layoutStarted_) return;
  layoutStarted_ = true;
  QTimer::singleShot(0, this, &TfrmPreviewDbGrid::startLayout);
}

void TfrmPreviewDbGrid::reject() {
  layout_->stop();
  QDialog::reject();
}

void TfrmPreviewDbGrid::startLayout() {
  const QPageLayout paper = reportPageLayout(report_.orientation);
  pageSize_ = paper.fullRectPixels(logicalDpiX()).size();
  const int linesPerPage = report_.pageRecord == TDBExpress::kLinesFromPaper
                               ? linesPerPageOf(pageSize_.height(), report_.activeDbGrid()->font())
                               : report_.pageRecord;
  look_ = report_.look(linesPerPage);
  records_ = report_.recordCount();
  gauge_->setRange(0, records_);
  progressPanel_->show();
  lines_.emplace(report_.headerLines());
  pageTab_->addTab(QString());
  layout_->start(0);
}

// One turn of the layout: the next records, then the pages they complete.
void TfrmPreviewDbGrid::layOutMore() {
  QElapsedTimer turn;
  turn.start();
  while (laidRecords_ < records_ && !turn.hasExpired(kLayoutTurnMilliseconds)) {
    const int end = std::min(records_, laidRecords_ + kRecordsPerRun);
    report_.layOutRecords(*lines_, laidRecords_, end);
    laidRecords_ = end;
  }
  if (laidRecords_ >= records_) {
    endLayout();
    return;
  }
  gauge_->setValue(laidRecords_);
  // Only full pages until the last record: a page still filling is not shown.
  pageCount_ = lines_->bodyLineCount() / look_.linesPerPage;
  if (pageCount_ == 0) return;
  for (QSpinBox* box : {firstPage_, lastPage_}) box->setMaximum(pageCount_);
  lastPage_->setValue(pageCount_);
  if (page_ == 0) showPage(1);
}

// Ends the layout, at the last record or when 取消 stops it: the pages laid out so far are
// the report's.
void TfrmPreviewDbGrid::endLayout() {
  if (!lines_ || layoutEnded_) return;
  layout_->stop();
  layoutEnded_ = true;
  progressPanel_->hide();
  pageCount_ = lines_->pageCount(look_.linesPerPage);
  for (QSpinBox* box : {firstPage_, lastPage_}) box->setRange(1, pageCount_);
  lastPage_->setValue(pageCount_);
  showPage(page_ == 0 ? 1 : page_);
}

void TfrmPreviewDbGrid::showPage(int page) {
  if (!lines_ || page < 1 || page > pageCount_) return;
  page_ = page;
  QPixmap image(pageSize_);
  QPainter painter(&image);
  drawReportPage(painter, *lines_, look_, page, pageSize_, QPointF(1, 1));
  drawPaperFrame(painter, pageSize_);
  painter.end();
  pageImage_->setPixmap(image);
  pageImage_->resize(pageSize_);
  pageTab_->setTabText(0, QString::number(page));
}

void TfrmPreviewDbGrid::printPages() {
  if (!lines_) return;
  const int from = firstPage_->value(), to = lastPage_->value();
  if (to < from) {
    report_.prompter().message(QStringLiteral("系统提示"), QStringLiteral("选择输出页错误!"),
                               Icon::Warning);
    lastPage_->setFocus();
    return;
  }
  if (!layoutEnded_) {
    // The pages asked for may not all be laid out yet.
    WaitCursor wait;
    report_.layOutRecords(*lines_, laidRecords_, records_);
    laidRecords_ = records_;
    endLayout();
  }
  const std::unique_ptr<QPrinter> printer =
      openReportPrinter(report_.prompter(), report_.orientation);
  if (!printer) return;
  const double scale = printer->resolution() / double(logicalDpiX());
  const QSize paper = printer->pageLayout().fullRectPixels(printer->resolution()).size();
  QPainter painter(printer.get());
  for (int page = from; page <= to; ++page) {
    if (page > from) printer->newPage();
    drawReportPage(painter, *lines_, look_, page, paper, QPointF(scale, scale));
  }
}

}  // namespace qor::ui
