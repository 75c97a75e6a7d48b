#include "core/dictionary/DisplayFormatServices.h"

#include "core/dictionary/DisplayMask.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"

namespace qor::core {

void ApplyDisplayFormats(data::Connection& connection, data::Recordset& dataset,
                         const QString& appTitle) {
  const QString sql = librarySql(
      connection,
      QStringLiteral("Select {displayformat},{digit} from {usys_dict} \n"
                     "where {TableName}=:HostTable and lower({EField})=lower(:HostEField)"));
  for (int i = 0; i < dataset.fieldCount(); ++i) {
    data::Field& field = dataset.field(i);
    if (field.calculated || !takesNumberDisplayFormat(field.kind)) continue;
    const auto row = firstRow(connection, sql,
                              {{QStringLiteral("HostTable"), appTitle},
                               {QStringLiteral("HostEField"), field.name.trimmed()}});
    if (!row) continue;
    const auto mask = numberDisplayMask(row->at(0).toString(), row->at(1).toString());
    if (!mask) continue;
    field.displayFormat = *mask;
    field.editFormat = kNumberEditMask;
  }
}

}  // namespace qor::core
