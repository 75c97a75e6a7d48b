#include "platform/report/LabelSheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "platform/report/Barcode.h"

namespace qor::report {

namespace {

QString fieldValue(const LabelRecord& record, const QString& field) {
  const auto found = record.constFind(field.toLower());
  return found == record.constEnd() ? QString() : found.value();
}

// Draws in millimetres of the label onto a device measured in pixels.
class LabelPainter {
 public:
  LabelPainter(QPainter& painter, const LabelReport& report, double dotsPerMm)
      : painter_(painter), report_(report), scale_(dotsPerMm) {}

  void paint(const QPointF& labelOrigin, const LabelRecord& record, const BarcodeShape* barcode) {
    origin_ = labelOrigin;
    if (report_.border) painter_.drawRect(rect(0, 0, report_.labelWidth, report_.labelHeight));
    if (report_.barcode && barcode) paintBarcode(*report_.barcode, *barcode, record);
    for (const LabelText& text : report_.texts) {
      const QFont font = this->font(text.fontSize, text.bold);
      const double height = QFontMetricsF(font, painter_.device()).height();
      QRectF box = rect(text.left, text.top, text.width, 0);
      box.setHeight(height);
      drawText(font, box, text.prefix + fieldValue(record, text.field), Qt::AlignLeft);
    }
  }

 private:
  QRectF rect(double left, double top, double width, double height) const {
    return QRectF((origin_.x() + left) * scale_, (origin_.y() + top) * scale_, width * scale_,
                  height * scale_);
  }

  QFont font(double pointSize, bool bold) const {
    QFont font(report_.fontFamily.isEmpty() ? QFont().family() : report_.fontFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return QFont(font, painter_.device());
  }

  void drawText(const QFont& font, const QRectF& box, const QString& text, Qt::Alignment align) {
    painter_.setFont(font);
    const QString shown =
        QFontMetricsF(font, painter_.device()).elidedText(text, Qt::ElideRight, box.width());
    painter_.drawText(box, int(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
  }

  void paintBarcode(const LabelBarcode& layout, const BarcodeShape& shape,
                    const LabelRecord& record) {
    const QRectF target =
        barcodeDrawRect(shape, rect(layout.left, layout.top, layout.width, layout.height));
    const double sx = target.width() / shape.extent.width();
    const double sy = target.height() / shape.extent.height();
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    for (const QRectF& bar : shape.bars)
      painter_.drawRect(QRectF(target.left() + bar.x() * sx, target.top() + bar.y() * sy,
                               bar.width() * sx, bar.height() * sy));
    painter_.restore();
    if (!layout.showText) return;
    const QFont font = this->font(layout.fontSize, false);
    const double height = QFontMetricsF(font, painter_.device()).height();
    const QRectF box(target.left(), target.bottom(), target.width(), height);
    drawText(font, box, fieldValue(record, layout.field), Qt::AlignHCenter);
  }

  QPainter& painter_;
  const LabelReport& report_;
  double scale_;
  QPointF origin_;
};

}  // namespace

struct LabelSheet::Private {
  LabelReport report;
  QList<LabelRecord> records;
  QList<BarcodeShape> barcodes;  // one per record once prepared
};

LabelSheet::LabelSheet(LabelReport report, const QList<LabelRecord>& records)
    : d(std::make_unique<Private>()) {
  d->report = std::move(report);
  // Field names are matched without case: keep the record keys in lower case.
  for (const LabelRecord& record : records) {
    LabelRecord lowered;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
      lowered.insert(it.key().toLower(), it.value());
    d->records.append(lowered);
  }
}

LabelSheet::~LabelSheet() = default;

bool LabelSheet::prepare(QString* error) {
  d->barcodes.clear();
  if (!d->report.barcode) return true;
  const LabelBarcode& layout = *d->report.barcode;
  for (const LabelRecord& record : d->records) {
    const QString value = fieldValue(record, layout.field);
    QString problem;
    const auto shape = encodeBarcode(layout.symbology, value, &problem);
    if (!shape) {
      if (error) *error = QStringLiteral("条码\"%1\"无法编码: %2").arg(value, problem);
      d->barcodes.clear();
      return false;
    }
    d->barcodes.append(*shape);
  }
  return true;
}

int LabelSheet::pageCount() const {
  const int perPage = d->report.labelsPerPage();
  return int((d->records.size() + perPage - 1) / perPage);
}

void LabelSheet::setUpPrinter(QPrinter& printer) const {
  printer.setFullPage(true);
  const QPageSize size(QSizeF(d->report.pageWidth, d->report.pageHeight), QPageSize::Millimeter,
                       QString(), QPageSize::ExactMatch);
  printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
}

void LabelSheet::print(QPrinter& printer) const {
  setUpPrinter(printer);
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  const LabelReport& report = d->report;
  LabelPainter labels(painter, report, printer.resolution() / 25.4);
  const bool withBarcodes = d->barcodes.size() == d->records.size();
  for (qsizetype i = 0; i < d->records.size(); ++i) {
    const int onPage = int(i % report.labelsPerPage());
    if (i > 0 && onPage == 0) printer.newPage();
    const int row = onPage / report.columns;
    const int column = onPage % report.columns;
    const QPointF origin(report.marginLeft + column * (report.labelWidth + report.gapX),
                         report.marginTop + row * (report.labelHeight + report.gapY));
    labels.paint(origin, d->records.at(i), withBarcodes ? &d->barcodes.at(i) : nullptr);
  }
}

}  // namespace qor::report
