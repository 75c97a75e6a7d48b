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

// The fields of the form's record set in their order, each with what the dictionary of
// application `appTitle` says of it (nothing in a bare library). Database errors reach the
// caller.
QList<FormField> formFields(core::AppContext& context, const data::Recordset& records, const QString& appTitle);

}  // namespace qor::forms
