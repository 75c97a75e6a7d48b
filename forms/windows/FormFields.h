#pragma once

#include <QList>
#include <QString>

#include "forms/FormControlPlan.h"

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}

namespace qor::forms {

// Which of the user's field rights (usys_dispField) limit the form's controls.
struct FieldRightsCheck {
  bool read = false;   // a field the user may not read shows nothing
  bool write = false;  // a field the user may not write is read-only
};

// The fields of the form's record set in their order, each with what the dictionary of
// application `appTitle` says of it (nothing in a bare library) and the user's rights on
// it in the current application, as far as `rights` asks. Database errors reach the caller.
QList<FormField> formFields(core::AppContext& context, const data::Recordset& records,
                            const QString& appTitle, FieldRightsCheck rights);

}  // namespace qor::forms
