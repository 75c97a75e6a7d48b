#pragma once

#include <ostream>

#include <QRect>

#include "forms/FormControlPlan.h"
#include "forms/FormLayout.h"
#include "forms/TextMeasure.h"

// Failing checks show bounds as numbers.
inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << "QRect(" << r.left() << ", " << r.top() << ", " << r.width() << ", " << r.height() << ")";
}

namespace qor::test {

// Every character 8 pixels wide, the font 16 pixels high (a 12-point font on a 96-dpi
// screen), so that the flow positions can be stated exactly.
class FixedMeasure : public forms::TextMeasure {
 public:
  int textWidth(const QString& text) const override { return 8 * int(text.size()); }
  int fontHeight() const override { return 16; }
};

inline forms::FormField formField(const QString& name, data::FieldKind kind,
                                  forms::FieldFacts facts = {}, int size = 20) {
  data::Field field;
  field.name = name;
  field.kind = kind;
  field.size = size;
  return {field, facts};
}

inline forms::FieldFacts captioned(const QString& caption) {
  forms::FieldFacts facts;
  facts.caption = caption;
  return facts;
}

inline forms::FieldFacts listed(const QStringList& values, bool radio = false) {
  forms::FieldFacts facts;
  facts.valueList = values;
  facts.radio = radio;
  return facts;
}

// The plan of a form titled "设备卡片" on the table 设备 with the layout text given.
inline forms::FormPlan planOf(const QList<forms::FormField>& fields,
                              const forms::FormOptions& options = {},
                              const QString& layoutLines = {},
                              const forms::FormLookSettings& look = {}) {
  const forms::FormLayout layout(QStringLiteral("[设备-1]\r\n") + layoutLines, 1,
                                 QStringLiteral("设备"));
  return forms::planForm({fields, options, look, QStringLiteral("设备卡片")}, layout,
                         FixedMeasure());
}

inline const forms::ControlPlan* controlOf(const forms::FormPlan& plan, const QString& fieldName) {
  for (const forms::ControlPlan& control : plan.controls)
    if (control.fieldName == fieldName) return &control;
  return nullptr;
}

}  // namespace qor::test
