#pragma once

#include <optional>

#include <QString>

namespace qor::forms {

// Where the new-application wizard starts the flow of a form it has just created.
struct WizardStart {
  int top = 0;
  int labelOffset = 0;  // left of the field controls, right of their labels
};

// The options of a data form application, as its usys_system row holds them.
struct FormOptions {
  int formStyle = 0;      // FormStyle: 1 puts short controls side by side
  int pageCount = 1;      // PageCount: 0 counts as 1
  QString pageField;      // PageField: comma-separated fields that each begin the next page
  QString pageCaption;    // PageCaption: one tab caption a line
  bool shortCut = false;  // ShortCut: field labels carry keyboard accelerators
  std::optional<WizardStart> wizardStart;  // set when the wizard has just created the form

  int pages() const { return pageCount < 1 ? 1 : pageCount; }
};

}  // namespace qor::forms
