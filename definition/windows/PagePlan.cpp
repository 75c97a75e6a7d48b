/*
 * Small page calculations for a new data form; storedPageCaptions joins the first pageCount
 * captions, each followed by CR LF.
 */
#include "definition/windows/PagePlan.h"

namespace qor::definition {

int pageCountFor(int pageFieldCount) { return pageFieldCount + 1; }

QString presetPageCaption(const QString& title, int page) {
  return title + QStringLiteral("(&") + QString::number(page) + QLatin1Char(')');
}

int keptPageCount(bool multiPage, int chosenCount) {
  return multiPage && chosenCount > 0 ? chosenCount : 0;
}

QString storedPageCaptions(int pageCount, const QStringList& captions) {
  if (pageCount <= 1) return {};
  QString text;
  // With fewer captions than pages, only the captions given are written: three pages with two
  // captions give two lines.
  for (const QString& caption : captions.first(qMin(pageCount, captions.size())))
    text += caption + QStringLiteral("\r\n");
  return text;
}

}  // namespace qor::definition
