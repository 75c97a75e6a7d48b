/*
 * Builds the form window on the stack and runs it modally only when it reports itself ready, so an
 * unready form is never shown.
 */
#include "forms/windows/OpenDataForm.h"

#include "forms/windows/TfrmMdiChildNew.h"

namespace qor::forms {

void openDataForm(core::AppContext& context, const QString& table, const QString& caption,
                  data::Recordset* sourceRecords, const QString& mode, const QString& filter,
                  QWidget* parent) {
  TfrmMdiChildNew window(context, table, caption, mode, filter, sourceRecords, parent);
  if (window.isReady()) window.exec();
}

}  // namespace qor::forms
