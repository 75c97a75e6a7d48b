#pragma once

#include <QString>
#include <QStringList>

namespace qor::forms {

// What the dictionary and the user's rights say about one field of a data form, gathered by
// the caller so that the form's plan is computed from plain values.
struct FieldFacts {
  QString caption;           // the dictionary caption; the field name when empty
  QStringList valueList;     // the value list, one item a line; empty when none
  bool radio = false;        // the values are offered as radio buttons
  bool chooseInput = false;  // only the listed values may be chosen
  bool hasRange = false;     // a minimum and maximum are defined
  double minValue = 0;
  double maxValue = 0;
  bool readOnly = false;            // the dictionary's readonly flag
  bool documentField = false;       // the field holds a file, folder or address (DocFile)
  bool hasCompanionColumn = false;  // the table has the column field name + "kzm"
  bool readable = true;             // the user may see the field's values
  bool writable = true;             // the user may change them
};

}  // namespace qor::forms
