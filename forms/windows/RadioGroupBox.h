#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QComboBox;

namespace qor::forms {

// A data form's radio group: one button an item in up to `columns` columns, the chosen
// item's text being the field's value. The value is kept by a hidden drop-down list of the
// same items, which is what the record binder binds (its button groups store numbers).
class RadioGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroupBox(const QStringList& items, int columns, QWidget* parent = nullptr);

  QComboBox* valueBox() const { return value_; }
  void setReadOnly(bool readOnly);

 private:
  void showChoice(int index);

  QComboBox* value_;
  QButtonGroup* buttons_;
};

}  // namespace qor::forms
