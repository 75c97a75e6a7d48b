#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/data/FieldKind.h"
#include "platform/data/Params.h"

namespace qor::data {
class Dialect;
}

namespace qor::grid {

// A field the duplicate check compared, with the kind that decides how an empty value of
// it is matched.
struct ComparedField {
  QString name;
  data::FieldKind kind = data::FieldKind::Unknown;
};

struct GroupRowsStatement {
  QString sql;
  data::Params params;
};

// Every row of `table` that holds `values` in `fields` (one value per field, as a row of the
// duplicate groups gives them). Values are bound, never spliced. An empty value matches a
// null; for a text field also the empty text, since both read as empty in the grid. Dates
// and times compare as the engine stores them.
GroupRowsStatement groupRowsStatement(const data::Dialect& dialect, const QString& table,
                                      const QList<ComparedField>& fields,
                                      const QVariantList& values);

}  // namespace qor::grid
