/*
 * Default typed and shown readings of a cell, both built on the virtual value() and text(), for
 * tables that have no cheaper path to their cells.
 */
#include "platform/office/ExportTable.h"

#include <QDateTime>

#include "platform/data/VariantTypes.h"

namespace qor::office {

std::optional<TypedCell> ExportTable::typedValue(int row, int column) const {
  const QVariant cell = value(row, column);
  // Numbers are tested first, as the data layer recognizes them; dates and moments keep their
  // wall-clock day and milliseconds, with no time zone conversion.
  if (data::isNumberVariant(cell)) return TypedCell{TypedCell::Type::Number, cell.toDouble()};
  switch (cell.typeId()) {
    case QMetaType::Bool:
      return TypedCell{TypedCell::Type::Boolean, cell.toBool() ? 1.0 : 0.0};
    case QMetaType::QDate:
      return TypedCell{TypedCell::Type::Date, 0, cell.toDate().toJulianDay()};
    case QMetaType::QDateTime: {
      const QDateTime moment = cell.toDateTime();
      return TypedCell{TypedCell::Type::DateTime, 0, moment.date().toJulianDay(),
                       moment.time().msecsSinceStartOfDay()};
    }
    case QMetaType::QTime:
      // An invalid time gives nothing rather than a Time cell.
      if (!cell.toTime().isValid()) break;
      return TypedCell{TypedCell::Type::Time, 0, 0, cell.toTime().msecsSinceStartOfDay()};
    default:
      break;
  }
  return std::nullopt;
}

QStringView ExportTable::shownText(int row, int column, QString& scratch) const {
  // The returned view points into scratch, so it is valid only while scratch is unchanged.
  scratch = text(row, column);
  return scratch;
}

}  // namespace qor::office
