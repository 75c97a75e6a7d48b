#pragma once

#include <QString>

#include "platform/data/FieldKind.h"

class QVariant;

namespace qor::data {

// One column of a Recordset, with the display settings the grids and forms use.
struct Field {
  QString name;
  FieldKind kind = FieldKind::Unknown;
  int size = 0;
  int scale = 0;
  bool required = false;
  bool readOnly = false;
  bool calculated = false;
  bool visible = true;
  QString displayLabel;  // grid title; empty -> name
  int displayWidth = 0;  // characters
  // Delphi masks: "###,###,###.00", "$#,##0.00", "￥#,##0.00", "#.000", "yyyy-mm-dd", ...
  QString displayFormat;
  QString editFormat;
};

// The field of a column declared with an SQL type word ("varchar(40)", "counter", ...):
// kind, size and scale from the word; an auto-number is read-only.
Field declaredField(const QString& name, const QString& declaredType, bool autoIncrementKey);

// The text of a value as shown (or, forEdit, as edited) per the field's kind and mask.
QString formatFieldValue(const Field& field, const QVariant& value, bool forEdit = false);

}  // namespace qor::data
