/*
 * Derives page tab captions and page breaks for a form from its FormOptions. Both use pages(), so
 * a PageCount of 0 behaves like a single page.
 */
#include "forms/FormPages.h"

#include <QRegularExpression>

#include "forms/FormOptions.h"

namespace qor::forms {

QStringList pageCaptions(const FormOptions& options) {
  if (options.pages() == 1) return {QStringLiteral("基本信息")};
  // Any line ending splits the captions; lines beyond the page count are ignored. Example: 3 pages
  // with "A\r\n" give "A", "第2页", "第3页".
  const QStringList lines =
      options.pageCaption.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  QStringList captions;
  for (int page = 1; page <= options.pages(); ++page) {
    const QString line = page <= lines.size() ? lines[page - 1].trimmed() : QString();
    captions << (line.isEmpty() ? QStringLiteral("第%1页").arg(page) : line);
  }
  return captions;
}

bool beginsNextPage(const FormOptions& options, const QString& fieldName) {
  if (options.pages() < 2) return false;
  const QStringList listed = options.pageField.split(QLatin1Char(','));
  return std::any_of(listed.begin(), listed.end(), [&](const QString& name) {
    // Entries are trimmed, so "Name, Price" matches "Price".
    return name.trimmed().compare(fieldName, Qt::CaseInsensitive) == 0;
  });
}

}  // namespace qor::forms
