#include "forms/UserLabels.h"

#include "forms/FormLayout.h"
#include "forms/FormOptions.h"

namespace qor::forms {
namespace {

// A new label sits at the page's top left corner, as wide as its text.
LabelPlan userLabel(int number, int page, const QString& caption) {
  return {QStringLiteral("UserDefineLabel%1").arg(number), caption, page, QRect(0, 0, 0, 21),
          false};
}

}  // namespace

QList<LabelPlan> planUserLabels(const FormLayout& layout, const FormOptions& options,
                                const QString& title) {
  const settings::IniFile& ini = layout.ini();
  QList<LabelPlan> labels;
  auto addLabels = [&](int page, int count) {
    for (int i = 0; i < count; ++i) {
      LabelPlan label = userLabel(int(labels.size()) + 1, page, QStringLiteral("标签"));
      finishLabel(label, layout, title);
      labels << label;
    }
  };
  if (options.pages() > 1) {
    for (int page = 1; page <= options.pages(); ++page)
      addLabels(page, ini.readInteger(layout.section(), QStringLiteral("NewLabel%1").arg(page), 0));
  } else {
    addLabels(1, ini.readInteger(layout.section(), QStringLiteral("NewLabel"), 0));
  }
  if (options.wizardStart || !ini.hasKey(layout.section(), QStringLiteral("UserDefineLabel1"))) {
    LabelPlan label = userLabel(int(labels.size()) + 1, 1, title);
    // Nothing of it is stored yet: once saved it comes back as an ordinary user label.
    label.title = true;
    label.bounds.moveTo(150, 25);
    labels << label;
  }
  return labels;
}

}  // namespace qor::forms
