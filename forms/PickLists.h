#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/dictionary/FieldDescriptionServices.h"

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data

namespace qor::forms {

// A pick list offers the records of a look-up table: its items are "code" or
// "code|name" lines (after the entry "列表选择..." that opens the records in a grid), and
// the field stores the code. The look-up table's record of that code fills the form's
// fields of the same names.

// The code of a pick-list text: what stands before the first "|", trimmed.
QString pickCode(const QString& text);
// What a pick-list item shows of its record: the text after the first "|", the whole item
// when it has none.
QString pickDescription(const QString& item);
// The item coded `code`, empty when none is.
QString pickItemOf(const QStringList& items, const QString& code);

// The column the look-up table's records are coded by: the first of FromFieldName's names.
QString pickCodeColumn(const core::LookupSource& source);

// The look-up table's records coded `code` (its every column; none may match). Throws
// DataError.
std::unique_ptr<data::Recordset> openCodedRecords(data::Connection& connection,
                                                  const core::LookupSource& source,
                                                  const QString& code);

// The records "列表选择..." offers: FromTableSQL's statement when the dictionary gives one
// the engine takes, else every record of FromTable. Throws DataError.
std::unique_ptr<data::Recordset> openPickRecords(data::Connection& connection,
                                                 const core::LookupSource& source);

// Gives the record `target` is editing the values of `source`'s current record, field by
// same-named field; auto-numbers and fields `target` lacks are left out.
void copySameNamedFields(const data::Recordset& source, data::Recordset& target);

// Empties the fields of the record `target` is editing that `source` also has, except
// `kept` and auto-numbers.
void clearSameNamedFields(const data::Recordset& source, data::Recordset& target,
                          const QString& kept);

}  // namespace qor::forms
