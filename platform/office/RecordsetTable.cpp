#include "platform/office/RecordsetTable.h"

#include "platform/data/Recordset.h"

namespace qor::office {

QList<ExportColumn> RecordsetTable::columns() const {
  QList<ExportColumn> columns;
  for (int i = 0; i < records_.fieldCount(); ++i) {
    const data::Field& field = records_.field(i);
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
  data::Field plain = records_.field(column);
  plain.displayFormat.clear();
  plain.editFormat.clear();
  return data::formatFieldValue(plain, records_.valueAt(row, column), true);
}

QVariant RecordsetTable::value(int row, int column) const { return records_.valueAt(row, column); }

QString writeRecordsetWorkbook(const data::Recordset& records, const QString& path,
                               XlsxCells cells) {
  return writeXlsxTable(RecordsetTable(records), path, cells);
}

}  // namespace qor::office
