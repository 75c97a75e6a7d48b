#pragma once

#include <QString>
#include <QStringList>

namespace qor::test {

// Independent checks of PDF output through command-line tools (poppler-utils and
// zbar-tools); each fails the current test when its tool cannot run.

// Number of pages as pdfinfo reports it; -1 on failure.
int pdfPageCount(const QString& pdfPath);

// The text of one page (from 1) as pdftotext reads it, with the look-alike radicals it
// reads some ideographs of the CJK fonts back as (二 as ⼆, 页 as ⻚) made ideographs again.
QString pdfPageText(const QString& pdfPath, int page);

// Every barcode zbarimg finds on each page rendered at 300 dpi by pdftoppm, page by page
// and in zbarimg's order within a page.
QStringList pdfBarcodes(const QString& pdfPath);

}  // namespace qor::test
