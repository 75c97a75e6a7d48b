#pragma once

#include <QString>

namespace qor::core {

// Value sources of a dictionary row (IsDefine); a NULL IsDefine means none.
enum class ValueSource { LookupTable = 0, ValueList = 1, NumericRange = 2 };

// How a field is entered: restricted to its choices, a numeric range, radio buttons.
struct FieldInputRule {
  bool chooseInput = false;
  double maxValue = 0;
  double minValue = 0;
  bool radio = false;

  // A range applies only when its minimum is below its maximum; otherwise both stay 0.
  void setRange(double minimum, double maximum) {
    if (minimum < maximum) {
      minValue = minimum;
      maxValue = maximum;
    }
  }
  bool hasRange() const { return minValue < maxValue; }
};

// Everything the dictionary says about entering one field of an application.
struct FieldInput {
  QString choiceList;  // lines joined by CR LF
  FieldInputRule rule;
  bool fromLookupTable = false;  // the choices were read from a look-up table
  bool readOnly = false;
  bool pickGridEntry = false;  // the list starts with "列表选择..."
};

}  // namespace qor::core
