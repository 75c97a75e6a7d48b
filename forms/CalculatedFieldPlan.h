#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace qor::forms {

class FormLayout;
struct FormOptions;

// A calculated field of a data form: an edit "CalcField" + n (n from 0) showing the value of
// its expression for the current record.
struct CalculatedFieldPlan {
  QString name;
  QString caption;
  QString expression;
  int page = 1;
  QRect bounds;
};

// The calculated fields the layout defines: "CalcFieldCount" of them in its [CalcField]
// section, each "CalcField" + n = caption + ":" + expression, its bounds under its name in
// the form's section (160, 0, 80, 21 by default). On a form of several pages, page p holds
// "CalcCount" + p of them in turn; on a one-page form all are on the page.
QList<CalculatedFieldPlan> planCalculatedFields(const FormLayout& layout,
                                                const FormOptions& options);

}  // namespace qor::forms
