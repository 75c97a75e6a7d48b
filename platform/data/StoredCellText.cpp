#include "platform/data/StoredCellText.h"

#include <QDate>

#include "platform/data/ColumnValues.h"
#include "platform/data/DelphiFormat.h"

namespace qor::data {

namespace {

using CellType = ColumnValues::CellType;

void appendPadded(QString& text, int value, int width) {
  char16_t units[4];
  for (int i = width - 1; i >= 0; --i, value /= 10) units[i] = char16_t(u'0' + value % 10);
  text.append(reinterpret_cast<const QChar*>(units), width);
}

// "yyyy-MM-dd"; false outside the years 1 to 9999.
bool appendIsoDate(QString& text, qint64 julianDay) {
  int year = 0, month = 0, day = 0;
  QDate::fromJulianDay(julianDay).getDate(&year, &month, &day);
  if (year < 1 || year > 9999) return false;
  appendPadded(text, year, 4);
  text += u'-';
  appendPadded(text, month, 2);
  text += u'-';
  appendPadded(text, day, 2);
  return true;
}

// "hh:mm:ss", the milliseconds left out as a time's plain text leaves them.
void appendIsoTime(QString& text, qint64 msOfDay) {
  const int seconds = int(msOfDay / 1000);
  appendPadded(text, seconds / 3600, 2);
  text += u':';
  appendPadded(text, seconds / 60 % 60, 2);
  text += u':';
  appendPadded(text, seconds % 60, 2);
}

// A moment at midnight exactly is its date alone.
bool appendMoment(QString& text, qint64 moment) {
  const ColumnValues::DayAndTime parts = ColumnValues::splitMoment(moment);
  if (!appendIsoDate(text, parts.julianDay)) return false;
  if (parts.msOfDay == 0) return true;
  text += u' ';
  appendIsoTime(text, parts.msOfDay);
  return true;
}

void setNumberText(QString& scratch, FieldKind kind, double value) {
  if (kind == FieldKind::Currency)
    scratch = formatFloat(QStringLiteral("0.00"), value);  // money is edited plainly
  else
    scratch = floatToText(value);
}

}  // namespace

std::optional<QStringView> plainCellText(const ColumnValues& column, int row, FieldKind kind,
                                         QString& scratch) {
  switch (column.state(row)) {
    case ColumnValues::Null:
      return QStringView();
    case ColumnValues::Foreign:
      return std::nullopt;
    case ColumnValues::Present:
      break;
  }
  scratch.truncate(0);
  switch (column.cellType()) {
    case CellType::Text:
      return column.textAt(row);
    case CellType::Int:
    case CellType::LongLong:
      scratch.setNum(column.integerAt(row));
      return scratch;
    case CellType::Bool:
      return column.integerAt(row) != 0 ? u"True" : u"False";
    case CellType::Double:
      setNumberText(scratch, kind, column.realAt(row));
      return scratch;
    case CellType::Date:
      if (!appendIsoDate(scratch, column.integerAt(row))) return std::nullopt;
      return scratch;
    case CellType::Time: {
      const qint64 ms = column.integerAt(row);
      if (ms < 0 || ms >= ColumnValues::kMsPerDay) return std::nullopt;
      appendIsoTime(scratch, ms);
      return scratch;
    }
    case CellType::DateTime:
      if (!appendMoment(scratch, column.integerAt(row))) return std::nullopt;
      return scratch;
    case CellType::Bytes:
    case CellType::Variant:
      break;
  }
  return std::nullopt;
}

}  // namespace qor::data
