#include "grid/ColumnWidths.h"

#include <QFontMetrics>
#include <QTableView>

#include "platform/data/FieldKind.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"

namespace qor::grid {
namespace {

// Texts get room for this many characters at most until they hold values.
constexpr int kTypicalTextLength = 8;
// The cell's margins and grid line beside the text.
constexpr int kCellPadding = 10;

bool holdsNoValue(const data::Recordset& records, int field) {
  for (int row = 0, rows = records.loadedRecordCount(); row < rows; ++row) {
    const QVariant value = records.valueAt(row, field);
    if (!value.isNull() && !value.toString().isEmpty()) return false;
  }
  return true;
}

// What a value of the field typically looks like in a cell; empty when its title is enough.
QString typicalValue(const data::Field& field) {
  switch (field.kind) {
    case data::FieldKind::Date:
      return QStringLiteral("2000-12-31");
    case data::FieldKind::DateTime:
      return QStringLiteral("2000-12-31 23:59:59");
    case data::FieldKind::Time:
      return QStringLiteral("23:59:59");
    case data::FieldKind::Float:
    case data::FieldKind::Currency:
    case data::FieldKind::BCD:
      return QStringLiteral("1234567.89");
    case data::FieldKind::Boolean:
      return {};
    default:
      break;
  }
  if (!data::isTextKind(field.kind)) return QStringLiteral("1234567");
  const int length = field.size > 0 ? qMin(field.size, kTypicalTextLength) : kTypicalTextLength;
  return QString(length, QChar(0x6C49));  // 汉: one full-width character
}

}  // namespace

void sizeColumnsToContents(QTableView& view, const data::RecordsetModel& model, int maxWidth) {
  view.resizeColumnsToContents();
  const data::Recordset& records = model.recordset();
  const QFontMetrics metrics(view.font());
  for (int column = 0; column < model.columnCount(); ++column) {
    const int field = model.fieldIndexOfColumn(column);
    int width = view.columnWidth(column);
    if (field >= 0 && holdsNoValue(records, field)) {
      const QString sample = typicalValue(records.field(field));
      if (!sample.isEmpty()) width = qMax(width, metrics.horizontalAdvance(sample) + kCellPadding);
    }
    view.setColumnWidth(column, qMin(width, maxWidth));
  }
}

}  // namespace qor::grid
