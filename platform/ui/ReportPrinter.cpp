#include "platform/ui/ReportPrinter.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/ui/Prompter.h"

namespace qor::ui {
namespace {

bool printerInstalled() { return !QPrinterInfo::defaultPrinter().isNull(); }

}  // namespace

QPageLayout reportPageLayout(QPageLayout::Orientation orientation) {
  QPageSize paper(QPageSize::A4);
  if (printerInstalled()) paper = QPrinterInfo::defaultPrinter().defaultPageSize();
  return QPageLayout(paper, orientation, QMarginsF());
}

std::unique_ptr<QPrinter> openReportPrinter(Prompter& prompter,
                                            QPageLayout::Orientation orientation) {
  std::unique_ptr<QPrinter> printer;
  if (printerInstalled()) {
    printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  } else {
    const auto file =
        prompter.saveFile(QStringLiteral("没有安装打印机，打印到PDF文件"), QString(),
                          QStringLiteral("PDF文件(*.pdf)|*.pdf"), 1, QStringLiteral("pdf"));
    if (!file) return nullptr;
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file->path);
  }
  printer->setFullPage(true);
  printer->setPageLayout(reportPageLayout(orientation));
  return printer;
}

}  // namespace qor::ui
