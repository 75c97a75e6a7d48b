#pragma once

#include <QList>
#include <QString>

#include "grid/SearchableFields.h"

class QComboBox;

namespace qor::grid {

// The field selector of the record-find and replace dialogs: captions shown, field names
// kept beside them.
void fillSearchFields(QComboBox& box, const QList<SearchableField>& fields);
// The name of the chosen field; empty when none is.
QString chosenField(const QComboBox& box);

}  // namespace qor::grid
