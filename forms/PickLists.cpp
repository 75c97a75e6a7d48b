/*
 * Helpers for pick-list fields: split "code|name" items, look up the look-up table's records by
 * code or for the grid, and copy or clear same-named fields between recordsets. All SQL names go
 * through core::quotedName, and the code is bound as :FieldValue.
 */
#include "forms/PickLists.h"

#include <functional>

#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::forms {
namespace {

// Visits the fields of `source` that `target` has too, neither being an auto-number.
void forSameNamedFields(const data::Recordset& source, const data::Recordset& target,
                        const std::function<void(int from, int to)>& visit) {
  for (int from = 0; from < source.fieldCount(); ++from) {
    // Auto-number fields are skipped on both sides, so copying never writes to a generated key.
    if (source.field(from).kind == data::FieldKind::AutoInc) continue;
    const int to = target.fieldIndex(source.field(from).name);
    // A negative index means target has no field of that name, and the field is left out.
    if (to >= 0 && target.field(to).kind != data::FieldKind::AutoInc) visit(from, to);
  }
}

std::unique_ptr<data::Recordset> openWholeTable(data::Connection& connection,
                                                const core::LookupSource& source) {
  return data::openRecordset(connection, QStringLiteral("select * from ") +
                                             core::quotedName(connection, source.fromTable));
}

}  // namespace

// Text without "|" is its whole trimmed self. Example: " A01 |Steel" gives "A01".
QString pickCode(const QString& text) { return text.section(u'|', 0, 0).trimmed(); }

QString pickDescription(const QString& item) {
  const qsizetype bar = item.indexOf(u'|');
  // Unlike pickCode, the description is not trimmed.
  return bar < 0 ? item : item.mid(bar + 1);
}

QString pickItemOf(const QStringList& items, const QString& code) {
  // Codes are compared exactly, including case, and the first matching item wins.
  for (const QString& item : items)
    if (pickCode(item) == code) return item;
  return {};
}

QString pickCodeColumn(const core::LookupSource& source) {
  // Example: FromFieldName "Code, Name" gives "Code".
  return source.fromFieldName.section(u',', 0, 0).trimmed();
}

std::unique_ptr<data::Recordset> openCodedRecords(data::Connection& connection,
                                                  const core::LookupSource& source,
                                                  const QString& code) {
  return data::openRecordset(
      connection,
      QStringLiteral("select * from ") + core::quotedName(connection, source.fromTable) +
          QStringLiteral(" where ") + core::quotedName(connection, pickCodeColumn(source)) +
          QStringLiteral("=:FieldValue"),
      {{QStringLiteral("FieldValue"), code}});
}

std::unique_ptr<data::Recordset> openPickRecords(data::Connection& connection,
                                                 const core::LookupSource& source) {
  // A blank FromTableSQL means no statement is tried at all.
  if (source.fromTableSql.trimmed().isEmpty()) return openWholeTable(connection, source);
  try {
    return data::openRecordset(connection, source.fromTableSql);
  } catch (const data::DataError& error) {
    // The statement is the dictionary author's own text; the table itself still serves.
    if (!core::refusedStatement(error)) throw;
    return openWholeTable(connection, source);
  }
}

void copySameNamedFields(const data::Recordset& source, data::Recordset& target) {
  forSameNamedFields(source, target,
                     [&](int from, int to) { target.setValue(to, source.value(from)); });
}

void clearSameNamedFields(const data::Recordset& source, data::Recordset& target,
                          const QString& kept) {
  forSameNamedFields(source, target, [&](int from, int to) {
    // kept is compared without case, and that field keeps its value.
    if (source.field(from).name.compare(kept, Qt::CaseInsensitive) != 0)
      target.setValue(to, QVariant());
  });
}

}  // namespace qor::forms
