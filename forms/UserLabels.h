#pragma once

#include <QList>
#include <QString>

#include "forms/FormLabel.h"

namespace qor::forms {

class FormLayout;
struct FormOptions;

// The labels the user added in the designer, "UserDefineLabel" + n from 1 (caption from the
// layout, "标签" by default): "NewLabel" + p of them on page p of a form with several
// pages, "NewLabel" in all on a one-page form. A form the wizard has just created, or a
// layout without "UserDefineLabel1", gets one more: the title, captioned with the
// application title.
QList<LabelPlan> planUserLabels(const FormLayout& layout, const FormOptions& options,
                                const QString& title);

}  // namespace qor::forms
