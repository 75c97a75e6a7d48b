/*
 * Turns the layout's [CalcField] section into one plan per calculated field. planCalculatedFields
 * reads the field count, asks fieldPages for the page of each field, and then, field by field,
 * splits the definition into caption and expression and reads the bounds from the form's section.
 * The page list is built before the loop and indexed by field number, so it must hold exactly
 * count entries.
 */
#include "forms/CalculatedFieldPlan.h"

#include "forms/FormLayout.h"
#include "forms/FormOptions.h"
#include "grid/CalculatedColumns.h"

namespace qor::forms {
namespace {

const QString kCalcSection = QStringLiteral("CalcField");

// The page of each calculated field in turn.
QList<int> fieldPages(const FormLayout& layout, const FormOptions& options, int count) {
  QList<int> pages;
  // With one page no CalcCount key is read, and the padding below puts every field on page 1.
  // Example: 2 pages with CalcCount1=2 and CalcCount2=1 and a count of 4 gives 1,1,2, padded to
  // 1,1,2,1.
  if (options.pages() > 1)
    for (int page = 1; page <= options.pages(); ++page)
      for (int i = layout.ini().readInteger(layout.section(),
                                            QStringLiteral("CalcCount%1").arg(page), 0);
           i > 0; --i)
        pages << page;
  while (pages.size() < count) pages << 1;
  // Truncating keeps the list at exactly count entries even when the CalcCount keys add up to
  // more, so pages[n] below stays in range.
  return pages.mid(0, count);
}

}  // namespace

QList<CalculatedFieldPlan> planCalculatedFields(const FormLayout& layout,
                                                const FormOptions& options) {
  const settings::IniFile& ini = layout.ini();
  const int count = ini.readInteger(kCalcSection, QStringLiteral("CalcFieldCount"), 0);
  const QList<int> pages = fieldPages(layout, options, count);
  QList<CalculatedFieldPlan> fields;
  for (int n = 0; n < count; ++n) {
    CalculatedFieldPlan field;
    field.name = QStringLiteral("CalcField%1").arg(n);
    const QString definition = ini.readString(kCalcSection, field.name);
    const qsizetype colon = definition.indexOf(u':');
    // Without a colon the whole definition is the caption, while the expression is always taken
    // from the full definition by calculatedExpression.
    field.caption = colon < 0 ? definition : definition.left(colon);
    field.expression = grid::calculatedExpression(definition);
    field.page = pages[n];
    // The lambda captures field by reference, so it reads keys under the name set above, e.g.
    // "CalcField0_Left".
    const auto bound = [&](const char* key, int fallback) {
      return ini.readInteger(layout.section(), field.name + QLatin1String(key), fallback);
    };
    field.bounds =
        QRect(bound("_Left", 160), bound("_Top", 0), bound("_Width", 80), bound("_Height", 21));
    fields << field;
  }
  return fields;
}

}  // namespace qor::forms
