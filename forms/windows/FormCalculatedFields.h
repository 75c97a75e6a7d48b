#pragma once

#include <QList>
#include <QObject>

#include "forms/CalculatedFieldPlan.h"

class QFont;
class QLineEdit;
class QTabWidget;

namespace qor::data {
class Recordset;
}

namespace qor::forms {

// The calculated fields of an open data form: read-only edits on their pages showing the
// value of their expression for the current record (grid::calculatedText: operands taken
// from left to right, "序号" the record number), worked out anew whenever the record or
// one of its values changes.
class FormCalculatedFields : public QObject {
  Q_OBJECT

 public:
  FormCalculatedFields(const QList<CalculatedFieldPlan>& plans, QTabWidget& pageControl,
                       const QFont& font, data::Recordset& records);

 private:
  void refresh();

  data::Recordset& records_;
  QList<QPair<QLineEdit*, QString>> edits_;  // each edit with its expression
};

}  // namespace qor::forms
