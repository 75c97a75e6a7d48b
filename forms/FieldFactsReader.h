#pragma once

#include <QString>
#include <QStringList>

#include "forms/FieldFacts.h"

namespace qor::data {
class Connection;
}
namespace qor::core {
enum class LibraryKind;
}

namespace qor::forms {

// What the dictionary says of field `fieldName` of application `appTitle`: caption, value
// list (the public definition's when the application neither lists values nor describes
// the field), entry rule, readonly and DocFile flags; and whether `tableColumns` hold its
// companion column field name + "kzm". The rights are the caller's to fill in. Database
// errors reach the caller.
FieldFacts readFieldFacts(data::Connection& connection, core::LibraryKind library,
                          const QString& appTitle, const QString& fieldName,
                          const QStringList& tableColumns);

}  // namespace qor::forms
