#pragma once

#include <optional>

#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>

#include "forms/FieldControlKind.h"
#include "forms/FieldFacts.h"
#include "forms/FormLabel.h"
#include "forms/FormLookSettings.h"
#include "forms/FormOptions.h"
#include "platform/data/Field.h"

namespace qor::forms {

class FormLayout;
class TextMeasure;

// One field of the form's record set with what the dictionary and the rights say of it.
struct FormField {
  data::Field field;
  FieldFacts facts;
};

// The control a data form creates for one of its fields.
struct ControlPlan {
  int fieldIndex = 0;  // the field's index in the record set
  int ordinal = 0;     // among placed fields: the key of the control's bounds in the layout
  QString fieldName;
  ControlKind kind = ControlKind::Edit;
  QString name;  // "DBEdit" + n, "DBCheckBox" + field index, ...
  int page = 1;
  QRect bounds;
  bool readOnly = false;
  bool bound = true;  // false: the user may not read the field; the control stays empty
  QString hint;
  int maxLength = 0;                           // string edits: the field's size; 0 otherwise
  QStringList items;                           // radio group and combo box values
  int columns = 0;                             // radio group columns
  bool dropDownList = false;                   // a combo box that accepts only its items
  bool pickList = false;                       // a combo box whose values include "列表选择..."
  QString text;                                // a check box's caption, an attachment edit's text
  bool dateEntry = false;                      // a date or date-time edit
  std::optional<QPair<double, double>> range;  // an edit's minimum and maximum
  bool documentField = false;
  std::optional<LabelPlan> label;  // none for ShareMemo
};

// Everything a data form creates from its fields and its stored layout.
struct FormPlan {
  QStringList pageCaptions;  // one tab a page
  QList<ControlPlan> controls;
  QList<LabelPlan> userLabels;
};

struct FormPlanInput {
  QList<FormField> fields;  // in record set order
  FormOptions options;
  FormLookSettings look;
  QString windowCaption;  // the application title
};

// The controls of a data form in the default flow: one row a field from the top of the
// page down, labels in a column on the left, each bound the layout stores replacing its
// default. AutoInc fields get no control, nor does a last field that is an Integer or is
// named "ID".
FormPlan planForm(const FormPlanInput& input, const FormLayout& layout, const TextMeasure& measure);

}  // namespace qor::forms
