#pragma once

#include <QList>
#include <QString>

#include "forms/FormControlPlan.h"

class QObject;
class QWidget;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}

namespace qor::forms {

// What the field behaviours of a data form work with.
struct FieldBehaviourContext {
  data::Connection& connection;
  ui::Prompter& prompter;
  data::Recordset& records;
  QString appTitle;        // the application whose dictionary describes the fields
  bool dictionary = true;  // false in a bare library: no pick lists, no cascades
  QString programFolder;   // where a document named without a folder is looked for
};

// Gives the controls built for `plan` (in its order) what they do beyond showing their
// field: pick lists, cascades, pictures, attachments and documents. Cascades live as a
// child of `owner`. Database errors reach the caller.
void attachFieldBehaviours(const FormPlan& plan, const QList<QWidget*>& controls,
                           const FieldBehaviourContext& context, QObject& owner);

}  // namespace qor::forms
