#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace qor::grid {

// A calculated field of a data form: its name, its expression over other fields, and
// whether its value is rounded to a whole number.
struct CalculatedFieldDefinition {
  QString name;
  QString expression;
  bool roundedToWhole = false;
};

// "计算字段": edits a calculated field's name, expression and rounding switch.
class TfrmCalc : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmCalc(const CalculatedFieldDefinition& field, QWidget* parent = nullptr);

  // What the boxes hold.
  CalculatedFieldDefinition definition() const;

 private:
  QLineEdit* nameBox_ = nullptr;
  QLineEdit* expressionBox_ = nullptr;
  QCheckBox* roundingSwitch_ = nullptr;
};

// Shows the dialog modally; on "确定" the field takes the dialog's values and true is
// answered.
bool editCalculatedField(CalculatedFieldDefinition& field, QWidget* parent = nullptr);

}  // namespace qor::grid
