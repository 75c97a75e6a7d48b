#pragma once

#include <QString>
#include <QStringList>

namespace qor::test {

// Independent checks of PDF output through command-line tools (poppler-utils and
// zbar-tools); each fails the current test when its tool cannot run.

// Number of pages as pdfinfo reports it; -1 on failure.
int pdfPageCount(const QString& pdfPath);

// Every barcode zbarimg finds on each page rendered at 300 dpi by pdftoppm, page by page
// and in zbarimg's order within a page.
QStringList pdfBarcodes(const QString& pdfPath);

}  // namespace qor::test
