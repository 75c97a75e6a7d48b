#include "platform/ui/TfrmPreviewDbGrid.h"

#include <QApplication>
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

#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ReportPrinter.h"
#include "platform/ui/TDBExpress.h"

namespace qor::ui {
namespace {

// The layout moves the gauge and lets "取消" be pressed once per this many records rather
// than after each, so a long table is laid out in chunks, not one event-loop turn a row.
constexpr int kRecordsPerTurn = 200;

QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint,
                        QStyle::StandardPixmap icon) {
  auto* button = named(new QToolButton(parent), name);
  button->setToolTip(hint);
  button->setIcon(parent->style()->standardIcon(icon));
  return button;
}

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
  auto* print = toolButton(this, "PrintBtn", QStringLiteral("打印"), QStyle::SP_DialogSaveButton);
  auto* setup = toolButton(this, "PrinterSetupBtn", QStringLiteral("打印机设置"),
                           QStyle::SP_FileDialogDetailedView);
  auto* zoomIn = toolButton(this, "ZoomInBtn", QStringLiteral("放大显示"), QStyle::SP_ArrowUp);
  auto* zoomOut = toolButton(this, "ZoomOutBtn", QStringLiteral("缩小显示"), QStyle::SP_ArrowDown);
  auto* save =
      toolButton(this, "SaveToFileBtn", QStringLiteral("保存"), QStyle::SP_DialogSaveButton);
  for (QWidget* hidden : {static_cast<QWidget*>(setup), static_cast<QWidget*>(zoomIn),
                          static_cast<QWidget*>(zoomOut), static_cast<QWidget*>(save)})
    hidden->hide();
  auto* first =
      toolButton(this, "btnFirst", QStringLiteral("第一页"), QStyle::SP_MediaSkipBackward);
  auto* prior =
      toolButton(this, "btnPrior", QStringLiteral("上一页"), QStyle::SP_MediaSeekBackward);
  auto* next = toolButton(this, "btnNext", QStringLiteral("下一页"), QStyle::SP_MediaSeekForward);
  auto* last = toolButton(this, "btnLast", QStringLiteral("最后一页"), QStyle::SP_MediaSkipForward);
  auto* close =
      toolButton(this, "CloseBtn", QStringLiteral("关闭预览窗口"), QStyle::SP_DialogCloseButton);
  firstPage_ = named(new QSpinBox(this), "SpinEdit1");
  lastPage_ = named(new QSpinBox(this), "SpinEdit2");
  for (QSpinBox* box : {firstPage_, lastPage_}) box->setRange(1, 1);
  for (QWidget* widget : std::initializer_list<QWidget*>{print, setup, zoomIn, zoomOut, save, first,
                                                         prior, next, last})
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
  connect(cancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
  connect(first, &QToolButton::clicked, this, [this] { showPage(1); });
  connect(prior, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(next, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(last, &QToolButton::clicked, this, [this] { showPage(pageCount_); });
}

TfrmPreviewDbGrid::~TfrmPreviewDbGrid() = default;

void TfrmPreviewDbGrid::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (laidOut_) return;
  laidOut_ = true;
  QTimer::singleShot(0, this, &TfrmPreviewDbGrid::layOut);
}

void TfrmPreviewDbGrid::reject() {
  cancelled_ = true;
  QDialog::reject();
}

void TfrmPreviewDbGrid::layOut() {
  const QPageLayout paper = reportPageLayout(report_.orientation);
  pageSize_ = paper.fullRectPixels(logicalDpiX()).size();
  const int linesPerPage = report_.pageRecord == TDBExpress::kLinesFromPaper
                               ? linesPerPageOf(pageSize_.height(), report_.activeDbGrid()->font())
                               : report_.pageRecord;
  look_ = report_.look(linesPerPage);
  progressPanel_->show();
  gauge_->setRange(0, report_.recordCount());
  lines_.emplace(report_.layOut([this](int record) {
    if (record % kRecordsPerTurn != 0) return true;
    gauge_->setValue(record);
    QApplication::processEvents();
    return !cancelled_;
  }));
  progressPanel_->hide();
  pageCount_ = lines_->pageCount(look_.linesPerPage);
  for (QSpinBox* box : {firstPage_, lastPage_}) box->setRange(1, pageCount_);
  lastPage_->setValue(pageCount_);
  pageTab_->addTab(QString());
  showPage(1);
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
