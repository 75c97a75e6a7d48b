/*
 * Turns libpq result cells into RowBatch values and result columns into Field descriptions.
 * cellFormatFor first decides, from a result's description, whether every column's type can be
 * decoded here from its binary form. addPostgresCell then reads each cell by that format: binary
 * cells through their big-endian layout, text cells by parsing. Dates and moments go to the batch
 * as a Julian day, or a Julian day times a day's milliseconds plus the time of day, and zoned
 * moments are first moved to local time. postgresField maps type numbers, sizes and modifiers to
 * field kinds.
 */
#include "platform/data/engines/postgres/PostgresCells.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtEndian>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/data/RowBatch.h"

namespace qor::data {

namespace {

// The server's type numbers (pg_type.oid) of the types read here.
enum TypeOid : Oid {
  kBool = 16,
  kBytea = 17,
  kName = 19,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kText = 25,
  kOid = 26,
  kJson = 114,
  kFloat4 = 700,
  kFloat8 = 701,
  kBpchar = 1042,
  kVarchar = 1043,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestampTz = 1184,
  kNumeric = 1700,
};

// A varlena type's modifier counts its four-byte header.
constexpr int kHeader = 4;
// 24 × 60 × 60 × 1000 milliseconds in one day.
constexpr qint64 kMsPerDay = 86400000;
// The server counts days and microseconds from 2000-01-01.
constexpr qint64 kJulianDayOf2000 = 2451545;
// 10957 days from 1970-01-01 to 2000-01-01, times kMsPerDay.
constexpr qint64 kMsFromEpochTo2000 = 946684800000;

// A single column of any type not listed here sends the whole result as text, because
// cellFormatFor picks one format for every column.
bool isReadAsStored(Oid type) {
  switch (type) {
    case kBool:
    case kBytea:
    case kName:
    case kInt8:
    case kInt2:
    case kInt4:
    case kText:
    case kOid:
    case kJson:
    case kFloat4:
    case kFloat8:
    case kBpchar:
    case kVarchar:
    case kDate:
    case kTime:
    case kTimestamp:
    case kTimestampTz:
    case kNumeric:
      return true;
    default:
      return false;
  }
}

template <typename T>
T bigEndian(const char* at) {
  return qFromBigEndian<T>(at);
}

// Rounds toward negative infinity, so -1500 µs divided by 1000 gives -2 ms rather than -1, keeping
// moments before 2000 on the earlier millisecond.
qint64 floorDiv(qint64 value, qint64 by) { return value >= 0 ? value / by : (value - by + 1) / by; }

// NUMERIC as stored: counts of digits, weight, sign and scale, then base-10000 digits. Read
// through its decimal text so that the double is the one its text rounds to.
double numericValue(const char* at) {
  const int count = bigEndian<qint16>(at);
  const int weight = bigEndian<qint16>(at + 2);
  const quint16 sign = bigEndian<quint16>(at + 4);
  // These sign words mark NaN and the two infinities, which have no digits to read.
  if (sign == 0xC000) return std::numeric_limits<double>::quiet_NaN();
  if (sign == 0xD000) return std::numeric_limits<double>::infinity();
  if (sign == 0xF000) return -std::numeric_limits<double>::infinity();
  // A group outside the stored ones reads as zero. With count 1, weight 1 and digit 12, this
  // yields "12" then "0000", which is 120000.
  const auto digit = [&](int i) {
    return i >= 0 && i < count ? bigEndian<quint16>(at + 8 + 2 * i) : 0;
  };
  std::string text;
  if (sign == 0x4000) text += '-';
  const auto put = [&](int group, bool padded) {
    char digits[8];
    auto end = std::to_chars(digits, digits + sizeof digits, group).ptr;
    // Every group after the first is padded to four digits, so 5 becomes "0005".
    if (padded) text.append(4 - (end - digits), '0');
    text.append(digits, end);
  };
  // A negative weight gives "0" with no integer groups, and the fraction loop then starts below
  // zero to emit leading zero groups. With weight -1, count 1 and digit 5000, this yields
  // "0.5000".
  if (weight < 0) text += '0';
  for (int i = 0; i <= weight; ++i) put(digit(i), i > 0);
  if (count > weight + 1) {
    text += '.';
    for (int i = weight + 1; i < count; ++i) put(digit(i), true);
  }
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// 2000-01-01 00:00:01 local time becomes 2451545 × kMsPerDay + 1000.
void addLocalMoment(const QDateTime& moment, RowBatch& batch) {
  const QDateTime local = moment.toLocalTime();
  batch.addDateTime(local.date().toJulianDay() * kMsPerDay + local.time().msecsSinceStartOfDay());
}

// "2024-02-29 10:20:30.5+08" or "...-03:30": the server's text of a moment with a zone.
void addZonedText(const char* text, int length, RowBatch& batch) {
  const QString moment = QString::fromLatin1(text, length);
  // The offset's sign is the last '+' or '-', since the date's hyphens come before it. A sign
  // below position 10 means no offset follows the ten-character date.
  const qsizetype sign = std::max(moment.lastIndexOf(u'+'), moment.lastIndexOf(u'-'));
  const QDateTime stated =
      QDateTime::fromString(moment.left(sign).replace(u' ', u'T'), Qt::ISODateWithMs);
  // Text with no offset, or that does not parse, is kept as text.
  if (sign < 10 || !stated.isValid()) return batch.addText(text, length);
  const QStringList offset = moment.mid(sign + 1).split(u':');
  constexpr int kSecondsPer[] = {3600, 60, 1};  // of an offset's hours, minutes and seconds
  int seconds = 0;
  for (qsizetype i = 0; i < std::min<qsizetype>(offset.size(), 3); ++i)
    seconds += offset[i].toInt() * kSecondsPer[i];
  if (moment[sign] == u'-') seconds = -seconds;
  addLocalMoment(QDateTime(stated.date(), stated.time(), QTimeZone(seconds)), batch);
}

// Microseconds from 2000-01-01 as ColumnValues keeps moments; a zoned one in local time.
void addMoment(qint64 micros, Oid type, RowBatch& batch) {
  // The two int64 extremes stand for infinite timestamps, and these are stored as null.
  if (micros == std::numeric_limits<qint64>::max() || micros == std::numeric_limits<qint64>::min())
    return batch.addNull();  // infinity
  const qint64 ms = floorDiv(micros, 1000);
  // A timestamp without zone is kept as stated: it is counted from 2000-01-01 with no conversion,
  // and ms is negative for earlier moments.
  if (type == kTimestamp) return batch.addDateTime(kJulianDayOf2000 * kMsPerDay + ms);
  // A zoned moment is counted from 2000 in UTC, shifted to the Unix epoch, and then converted to
  // local time.
  addLocalMoment(QDateTime::fromMSecsSinceEpoch(ms + kMsFromEpochTo2000, Qt::UTC), batch);
}

void addBinaryCell(Oid type, const char* at, int length, RowBatch& batch) {
  switch (type) {
    case kBool:
      return batch.addInteger(at[0] != 0);
    case kInt2:
      return batch.addInteger(bigEndian<qint16>(at));
    case kInt4:
      return batch.addInteger(bigEndian<qint32>(at));
    case kOid:
      // The type number is read unsigned, so numbers above 2^31 stay positive.
      return batch.addInteger(bigEndian<quint32>(at));
    case kInt8:
      return batch.addInteger(bigEndian<qint64>(at));
    case kFloat4:
      // The big-endian word is reinterpreted bit for bit as the IEEE value.
      return batch.addReal(std::bit_cast<float>(bigEndian<quint32>(at)));
    case kFloat8:
      return batch.addReal(std::bit_cast<double>(bigEndian<quint64>(at)));
    case kNumeric:
      return batch.addReal(numericValue(at));
    case kDate: {
      const qint32 days = bigEndian<qint32>(at);
      // As with timestamps, the int32 extremes are infinite dates.
      if (days == std::numeric_limits<qint32>::max() || days == std::numeric_limits<qint32>::min())
        return batch.addNull();  // infinity
      return batch.addDate(kJulianDayOf2000 + days);
    }
    case kTime:
      // Microseconds since midnight become milliseconds; the remainder is truncated.
      return batch.addTime(bigEndian<qint64>(at) / 1000);
    case kTimestamp:
    case kTimestampTz:
      return addMoment(bigEndian<qint64>(at), type, batch);
    case kBytea:
      return batch.addBytes(at, length);
    default:
      // This covers name, text, json, bpchar and varchar, whose binary form is their text.
      return batch.addText(at, length);  // the text types, as stored
  }
}

// The server's text: numbers and truth values read here, escaped bytes unescaped, dates
// and times and the rest handed on as text (ColumnValues reads ISO dates and times).
void addTextCell(Oid type, const char* text, int length, RowBatch& batch) {
  switch (type) {
    case kBool:
      // The server writes truth as 't' or 'f'.
      return batch.addInteger(text[0] == 't');
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
      qint64 value = 0;
      const auto [end, error] = std::from_chars(text, text + length, value);
      // The number is accepted only when the whole text parses and fits; otherwise the cell stays
      // text.
      if (error == std::errc() && end == text + length) return batch.addInteger(value);
      return batch.addText(text, length);
    }
    case kFloat4:
    case kFloat8:
    case kNumeric: {
      double value = 0;
      const auto [end, error] = std::from_chars(text, text + length, value);
      if (error == std::errc() && end == text + length) return batch.addReal(value);
      return batch.addText(text, length);
    }
    case kBytea: {
      size_t size = 0;
      // The unescaped buffer belongs to libpq and is released with PQfreemem right after it is
      // added.
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
      batch.addBytes(bytes, int(size));
      return PQfreemem(bytes);
    }
    case kTimestampTz:
      return addZonedText(text, length, batch);
    default:
      return batch.addText(text, length);
  }
}

}  // namespace

CellFormat cellFormatFor(const PGresult* description) {
  for (int i = 0; i < PQnfields(description); ++i)
    if (!isReadAsStored(PQftype(description, i))) return CellFormat::Text;
  return CellFormat::Binary;
}

Field postgresField(const PGresult* description, int column) {
  Field field;
  field.name = QString::fromUtf8(PQfname(description, column));
  const int modifier = PQfmod(description, column);
  switch (PQftype(description, column)) {
    case kBool:
      field.kind = FieldKind::Boolean;
      break;
    case kInt2:
      field.kind = FieldKind::Smallint;
      break;
    case kInt4:
    case kOid:
      field.kind = FieldKind::Integer;
      break;
    case kInt8:
      field.kind = FieldKind::Largeint;
      break;
    case kFloat4:
    case kFloat8:
      field.kind = FieldKind::Float;
      break;
    // NUMERIC(p, s) keeps its scale in the modifier's low half.
    case kNumeric: {
      // NUMERIC(10,2) arrives as ((10 << 16) | 2) + 4. Removing the header leaves 2 in the low
      // half, so the kind is BCD with scale 2. Plain NUMERIC has modifier -1, which gives scale 0
      // and Float.
      const int scale = modifier >= kHeader ? (modifier - kHeader) & 0xffff : 0;
      field.kind = scale > 0 ? FieldKind::BCD : FieldKind::Float;
      field.scale = scale;
      break;
    }
    case kDate:
      field.kind = FieldKind::Date;
      break;
    case kTime:
      field.kind = FieldKind::Time;
      break;
    case kTimestamp:
    case kTimestampTz:
      field.kind = FieldKind::DateTime;
      break;
    case kBytea:
      field.kind = FieldKind::Blob;
      break;
    default: {
      // Texts: the declared length of varchar(n) and char(n), a fixed size, or a memo.
      int size = PQfsize(description, column);
      // A negative PQfsize means variable length, so the declared length is used instead:
      // varchar(20) has modifier 24, which gives size 20. Unbounded text keeps -1 and becomes Memo
      // with size 0.
      if (size < 0 && modifier >= kHeader) size = modifier - kHeader;
      field.kind = PQftype(description, column) == kBpchar ? FieldKind::FixedChar
                   : size > 0                              ? FieldKind::String
                                                           : FieldKind::Memo;
      field.size = std::max(size, 0);
      break;
    }
  }
  return field;
}

void addPostgresCell(const PGresult* result, int row, int column, CellFormat format,
                     RowBatch& batch) {
  // Null is checked first, because a null cell has no value to decode.
  if (PQgetisnull(result, row, column)) return batch.addNull();
  const char* at = PQgetvalue(result, row, column);
  const int length = PQgetlength(result, row, column);
  const Oid type = PQftype(result, column);
  if (format == CellFormat::Binary)
    addBinaryCell(type, at, length, batch);
  else
    addTextCell(type, at, length, batch);
}

}  // namespace qor::data
