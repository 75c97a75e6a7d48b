/*
 * Adapts a data::Recordset to ExportTable. columns and text go through the fields and their
 * formatted values. typedValue and shownText read the column store directly when the record has a
 * stored row. Otherwise they fall back to the ExportTable defaults built on value() and text().
 */
#include "platform/office/RecordsetTable.h"

#include "platform/data/ColumnValues.h"
#include "platform/data/Recordset.h"
#include "platform/data/StoredCellText.h"
#include "platform/office/StoredTypedCell.h"

namespace qor::office {

QList<ExportColumn> RecordsetTable::columns() const {
  QList<ExportColumn> columns;
  for (int i = 0; i < records_.fieldCount(); ++i) {
    const data::Field& field = records_.field(i);
    // The large-object kind is tested before the text kind, so a field that is both becomes a
    // picture column; displayWidth is taken as the width in characters.
    columns.append({field.name,
                    data::isBlobKind(field.kind)   ? ExportColumnKind::Picture
                    : data::isTextKind(field.kind) ? ExportColumnKind::Text
                                                   : ExportColumnKind::Value,
                    double(field.displayWidth)});
  }
  return columns;
}

int RecordsetTable::rowCount() const { return records_.recordCount(); }

QString RecordsetTable::text(int row, int column) const {
  // A copy of the field with both formats cleared makes formatFieldValue give the plain text
  // without the display mask; the Recordset's own field is not changed.
  data::Field plain = records_.field(column);
  plain.displayFormat.clear();
  plain.editFormat.clear();
  return data::formatFieldValue(plain, records_.valueAt(row, column), true);
}

QVariant RecordsetTable::value(int row, int column) const { return records_.valueAt(row, column); }

std::optional<TypedCell> RecordsetTable::typedValue(int row, int column) const {
  const data::ColumnValues& stored = records_.storedValues(column);
  const int at = records_.storedRowAt(row);
  // A negative stored row or a Foreign cell falls back to value(), which the Recordset still
  // answers.
  if (at >= 0 && stored.state(at) != data::ColumnValues::Foreign)
    return storedTypedCell(stored, at);
  return ExportTable::typedValue(row, column);
}

QStringView RecordsetTable::shownText(int row, int column, QString& scratch) const {
  // When there is no stored row, or plainCellText gives nothing, the text comes from text()
  // through the default.
  const int at = records_.storedRowAt(row);
  if (at >= 0)
    if (const auto shown = data::plainCellText(records_.storedValues(column), at,
                                               records_.field(column).kind, scratch))
      return *shown;
  return ExportTable::shownText(row, column, scratch);
}

QString writeRecordsetWorkbook(const data::Recordset& records, const QString& path,
                               XlsxCells cells) {
  return writeXlsxTable(RecordsetTable(records), path, cells);
}

}  // namespace qor::office
