#include "platform/data/ColumnValues.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/data/DataError.h"
#include "platform/data/Utf8Decoding.h"

namespace qor::data {

namespace {

constexpr qint64 msPerDay = ColumnValues::kMsPerDay;

char16_t unit(char c) { return static_cast<unsigned char>(c); }
char16_t unit(QChar c) { return c.unicode(); }

// Digits at text[from, from+count) as a number; nullopt when any is not a digit.
template <typename Ch>
std::optional<int> digits(const Ch* text, int from, int count) {
  int value = 0;
  for (int i = from; i < from + count; ++i) {
    const char16_t c = unit(text[i]);
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// "HH:mm", "HH:mm:ss" or "HH:mm:ss.zzz" (any count of fraction digits) -> ms of the day.
template <typename Ch>
std::optional<qint64> parseIsoTime(const Ch* text, int length) {
  if (length < 5 || unit(text[2]) != u':') return std::nullopt;
  const auto hours = digits(text, 0, 2), minutes = digits(text, 3, 2);
  if (!hours || !minutes) return std::nullopt;
  int seconds = 0, ms = 0;
  if (length > 5) {
    if (length < 8 || unit(text[5]) != u':') return std::nullopt;
    const auto s = digits(text, 6, 2);
    if (!s) return std::nullopt;
    seconds = *s;
    if (length > 8) {
      if (unit(text[8]) != u'.' || length == 9) return std::nullopt;
      const auto fraction = digits(text, 9, std::min(3, length - 9));
      if (!fraction || !digits(text, 9, length - 9)) return std::nullopt;
      ms = *fraction * (length - 9 == 1 ? 100 : length - 9 == 2 ? 10 : 1);
    }
  }
  if (!QTime::isValid(*hours, *minutes, seconds, ms)) return std::nullopt;
  return ((*hours * 60 + *minutes) * 60 + seconds) * 1000LL + ms;
}

// "yyyy-MM-dd" -> Julian day.
template <typename Ch>
std::optional<qint64> parseIsoDate(const Ch* text, int length) {
  if (length != 10 || unit(text[4]) != u'-' || unit(text[7]) != u'-') return std::nullopt;
  const auto y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
  if (!y || !m || !d || !QDate::isValid(*y, *m, *d)) return std::nullopt;
  return QDate(*y, *m, *d).toJulianDay();
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss[.zzz]" (or with a 'T') -> Julian day * ms/day + ms.
template <typename Ch>
std::optional<qint64> parseIsoDateTime(const Ch* text, int length) {
  const auto day = parseIsoDate(text, std::min(length, 10));
  if (!day) return std::nullopt;
  if (length == 10) return *day * msPerDay;
  if (unit(text[10]) != u' ' && unit(text[10]) != u'T') return std::nullopt;
  const auto time = parseIsoTime(text + 11, length - 11);
  if (!time) return std::nullopt;
  return *day * msPerDay + *time;
}

qint64 encodeDateTime(const QDateTime& dateTime) {
  return dateTime.date().toJulianDay() * msPerDay + dateTime.time().msecsSinceStartOfDay();
}

QDateTime decodeDateTime(qint64 value, Qt::TimeSpec spec = Qt::LocalTime) {
  const ColumnValues::DayAndTime parts = ColumnValues::splitMoment(value);
  return QDateTime(QDate::fromJulianDay(parts.julianDay),
                   QTime::fromMSecsSinceStartOfDay(parts.msOfDay), spec);
}

template <typename T>
int threeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool isIntegral(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
      return true;
    default:
      return false;
  }
}

}  // namespace

int compareTextWithoutCase(QStringView a, QStringView b) {
  const qsizetype common = std::min(a.size(), b.size());
  const char16_t* pa = a.utf16();
  const char16_t* pb = b.utf16();
  for (qsizetype i = 0; i < common; ++i) {
    if (pa[i] == pb[i]) continue;
    const char16_t ca = foldedUnit(pa[i]), cb = foldedUnit(pb[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return threeWay(a.size(), b.size());
}

ColumnValues::CellType ColumnValues::cellTypeFor(FieldKind kind) {
  switch (kind) {
    case FieldKind::Smallint:
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::AutoInc:
      return CellType::Int;
    case FieldKind::Largeint:
      return CellType::LongLong;
    case FieldKind::Boolean:
      return CellType::Bool;
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
      return CellType::Double;
    case FieldKind::String:
    case FieldKind::FixedChar:
    case FieldKind::WideString:
    case FieldKind::Memo:
    case FieldKind::FmtMemo:
      return CellType::Text;
    case FieldKind::Date:
      return CellType::Date;
    case FieldKind::Time:
      return CellType::Time;
    case FieldKind::DateTime:
      return CellType::DateTime;
    case FieldKind::Bytes:
    case FieldKind::VarBytes:
    case FieldKind::Blob:
    case FieldKind::Graphic:
    case FieldKind::ParadoxOle:
    case FieldKind::DBaseOle:
    case FieldKind::TypedBinary:
      return CellType::Bytes;
    case FieldKind::Unknown:
      break;
  }
  return CellType::Variant;
}

ColumnValues::ColumnValues(CellType type) : type_(type) {}

void ColumnValues::reserve(int rows) {
  state_.reserve(rows);
  switch (type_) {
    case CellType::Double:
      reals_.reserve(rows);
      break;
    case CellType::Text:
      texts_.reserve(rows);
      break;
    case CellType::Bytes:
      bytes_.reserve(rows);
      break;
    case CellType::Variant:
      variants_.reserve(rows);
      break;
    default:
      integers_.reserve(rows);
      break;
  }
}

void ColumnValues::pushDefault() {
  state_.push_back(Null);
  switch (type_) {
    case CellType::Double:
      reals_.push_back(0);
      break;
    case CellType::Text:
      texts_.push_back({0, 0});
      break;
    case CellType::Bytes:
      bytes_.emplace_back();
      break;
    case CellType::Variant:
      variants_.emplace_back();
      break;
    default:
      integers_.push_back(0);
      break;
  }
}

void ColumnValues::appendNull() { pushDefault(); }

void ColumnValues::appendInteger(qint64 value) {
  pushDefault();
  if (!storeInteger(size() - 1, value)) storeForeign(size() - 1, value);
}

void ColumnValues::appendReal(double value) {
  pushDefault();
  if (!storeReal(size() - 1, value)) storeForeign(size() - 1, value);
}

void ColumnValues::appendUtf8(const char* text, int length) {
  pushDefault();
  const int row = size() - 1;
  std::optional<qint64> parsed;
  switch (type_) {
    case CellType::Text: {
      const qsizetype start = static_cast<qsizetype>(pool_.size());
      if (start + length > std::numeric_limits<quint32>::max())
        throw DataError(QStringLiteral("内存不足: 文本太多"));
      pool_.resize(start + length);  // UTF-16 never needs more units than UTF-8 bytes
      auto* out = reinterpret_cast<QChar*>(pool_.data() + start);
      qsizetype written = decodeCommonUtf8(text, length, pool_.data() + start);
      if (written < 0) written = utf8_.appendToBuffer(out, QByteArrayView(text, length)) - out;
      pool_.resize(start + written);
      texts_[row] = {static_cast<quint32>(start), static_cast<quint32>(written)};
      state_[row] = Present;
      return;
    }
    case CellType::Date:
      parsed = parseIsoDate(text, length);
      break;
    case CellType::Time:
      parsed = length > 10 && text[10] == ' ' ? parseIsoTime(text + 11, length - 11)
                                              : parseIsoTime(text, length);
      break;
    case CellType::DateTime:
      parsed = parseIsoDateTime(text, length);
      break;
    default:
      break;
  }
  if (parsed) {
    integers_[row] = *parsed;
    state_[row] = Present;
  } else {
    setValue(row, QString::fromUtf8(text, length));
  }
}

void ColumnValues::appendBytes(const void* data, int length) {
  pushDefault();
  QByteArray bytes(static_cast<const char*>(data), length);
  if (type_ == CellType::Bytes) {
    bytes_.back() = std::move(bytes);
    state_.back() = Present;
  } else {
    storeForeign(size() - 1, bytes);
  }
}

void ColumnValues::appendDate(qint64 julianDay) { appendKept(CellType::Date, julianDay); }

void ColumnValues::appendTime(qint64 msOfDay) { appendKept(CellType::Time, msOfDay); }

void ColumnValues::appendDateTime(qint64 moment) { appendKept(CellType::DateTime, moment); }

// A value kept as `type` keeps it; into a column of another kind it goes as its QDate,
// QTime or QDateTime.
void ColumnValues::appendKept(CellType type, qint64 value) {
  pushDefault();
  const int row = size() - 1;
  if (type == type_) {
    integers_[row] = value;
    state_[row] = Present;
    return;
  }
  switch (type) {
    case CellType::Date:
      setValue(row, QDate::fromJulianDay(value));
      break;
    case CellType::Time:
      setValue(row, QTime::fromMSecsSinceStartOfDay(static_cast<int>(value)));
      break;
    default:
      setValue(row, decodeDateTime(value));
      break;
  }
}

void ColumnValues::append(const QVariant& value) {
  pushDefault();
  setValue(size() - 1, value);
}

void ColumnValues::storeForeign(int row, const QVariant& value) {
  foreign_[row] = value;
  state_[row] = Foreign;
}

bool ColumnValues::storeInteger(int row, qint64 value) {
  switch (type_) {
    case CellType::Int:
    case CellType::LongLong:
    case CellType::Bool:
      integers_[row] = value;
      break;
    case CellType::Double:
      reals_[row] = static_cast<double>(value);
      break;
    case CellType::Text:
      return storeText(row, QString::number(value));
    case CellType::Variant:
      variants_[row] = value;
      break;
    default:
      return false;
  }
  state_[row] = Present;
  return true;
}

bool ColumnValues::storeReal(int row, double value) {
  switch (type_) {
    case CellType::Double:
      reals_[row] = value;
      break;
    case CellType::Int:
    case CellType::LongLong:
    case CellType::Bool:
      if (std::trunc(value) != value || std::abs(value) > 9.2e18) return false;
      integers_[row] = static_cast<qint64>(value);
      break;
    case CellType::Text:
      return storeText(row, QString::number(value, 'g', QLocale::FloatingPointShortest));
    case CellType::Variant:
      variants_[row] = value;
      break;
    default:
      return false;
  }
  state_[row] = Present;
  return true;
}

bool ColumnValues::storeText(int row, QStringView text) {
  const qsizetype start = static_cast<qsizetype>(pool_.size());
  if (start + text.size() > std::numeric_limits<quint32>::max())
    throw DataError(QStringLiteral("内存不足: 文本太多"));
  pool_.insert(pool_.end(), text.utf16(), text.utf16() + text.size());
  texts_[row] = {static_cast<quint32>(start), static_cast<quint32>(text.size())};
  state_[row] = Present;
  return true;
}

bool ColumnValues::storeVariant(int row, const QVariant& value) {
  const int typeId = value.typeId();
  if (type_ == CellType::Variant) {
    variants_[row] = value;
    state_[row] = Present;
    return true;
  }
  if (type_ == CellType::Text) return storeText(row, value.toString());
  if (typeId == QMetaType::Double || typeId == QMetaType::Float)
    return storeReal(row, value.toDouble());
  if (isIntegral(value)) return storeInteger(row, value.toLongLong());
  std::optional<qint64> parsed;
  switch (type_) {
    case CellType::Int:
    case CellType::LongLong:
    case CellType::Bool:
    case CellType::Double:
      if (typeId == QMetaType::QString) {
        bool ok = false;
        const QString text = value.toString().trimmed();
        if (const qint64 whole = text.toLongLong(&ok); ok) return storeInteger(row, whole);
        if (const double real = text.toDouble(&ok); ok) return storeReal(row, real);
      }
      return false;
    case CellType::Date:
      if (typeId == QMetaType::QDate)
        parsed = value.toDate().toJulianDay();
      else if (typeId == QMetaType::QDateTime && value.toDateTime().time() == QTime(0, 0))
        parsed = value.toDateTime().date().toJulianDay();
      else if (typeId == QMetaType::QString) {
        const QString text = value.toString();
        parsed = parseIsoDate(text.constData(), static_cast<int>(text.size()));
      }
      break;
    case CellType::Time:
      if (typeId == QMetaType::QTime)
        parsed = value.toTime().msecsSinceStartOfDay();
      else if (typeId == QMetaType::QDateTime)
        parsed = value.toDateTime().time().msecsSinceStartOfDay();
      else if (typeId == QMetaType::QString) {
        const QString text = value.toString();
        parsed = parseIsoTime(text.constData(), static_cast<int>(text.size()));
      }
      break;
    case CellType::DateTime:
      if (typeId == QMetaType::QDateTime)
        parsed = encodeDateTime(value.toDateTime());
      else if (typeId == QMetaType::QDate)
        parsed = value.toDate().toJulianDay() * msPerDay;
      else if (typeId == QMetaType::QString) {
        const QString text = value.toString();
        parsed = parseIsoDateTime(text.constData(), static_cast<int>(text.size()));
      }
      break;
    case CellType::Bytes:
      if (typeId != QMetaType::QByteArray) return false;
      bytes_[row] = value.toByteArray();
      state_[row] = Present;
      return true;
    default:
      break;
  }
  if (!parsed) return false;
  if (type_ == CellType::Date && !QDate::fromJulianDay(*parsed).isValid()) return false;
  integers_[row] = *parsed;
  state_[row] = Present;
  return true;
}

void ColumnValues::setValue(int row, const QVariant& value) {
  foreign_.erase(row);
  state_[row] = Null;
  if (value.isNull()) return;
  if (!storeVariant(row, value)) storeForeign(row, value);
}

QVariant ColumnValues::value(int row) const {
  switch (state_[row]) {
    case Null:
      return {};
    case Foreign:
      return foreign_.at(row);
    case Present:
      break;
  }
  switch (type_) {
    case CellType::Int: {
      const qint64 v = integers_[row];
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return static_cast<int>(v);
      return v;
    }
    case CellType::LongLong:
      return integers_[row];
    case CellType::Bool:
      return integers_[row] != 0;
    case CellType::Double:
      return reals_[row];
    case CellType::Text:
      return textAt(row).toString();
    case CellType::Date:
      return QDate::fromJulianDay(integers_[row]);
    case CellType::Time:
      return QTime::fromMSecsSinceStartOfDay(static_cast<int>(integers_[row]));
    case CellType::DateTime:
      return decodeDateTime(integers_[row]);
    case CellType::Bytes:
      return bytes_[row];
    case CellType::Variant:
      return variants_[row];
  }
  return {};
}

QVariant ColumnValues::wallClockValue(int row) const {
  if (type_ == CellType::DateTime && state_[row] == Present)
    return decodeDateTime(integers_[row], Qt::UTC);
  return value(row);
}

int ColumnValues::compare(int rowA, int rowB) const {
  const State a = state_[rowA], b = state_[rowB];
  if (a == Null || b == Null) return threeWay(b == Null, a == Null);
  if (a == Present && b == Present) {
    switch (type_) {
      case CellType::Text:
        return compareTextWithoutCase(textAt(rowA), textAt(rowB));
      case CellType::Double:
        return threeWay(reals_[rowA], reals_[rowB]);
      case CellType::Bytes:
        return threeWay(bytes_[rowA], bytes_[rowB]);
      case CellType::Variant:
        break;
      default:
        return threeWay(integers_[rowA], integers_[rowB]);
    }
  }
  const QVariant va = value(rowA), vb = value(rowB);
  if (type_ == CellType::Double || type_ == CellType::Int || type_ == CellType::LongLong) {
    bool okA = false, okB = false;
    const double da = va.toDouble(&okA), db = vb.toDouble(&okB);
    if (okA && okB) return threeWay(da, db);
    if (okA != okB) return okA ? -1 : 1;  // numbers before foreign text
  }
  const QPartialOrdering order = QVariant::compare(va, vb);
  if (order == QPartialOrdering::Less) return -1;
  if (order == QPartialOrdering::Greater) return 1;
  if (order == QPartialOrdering::Equivalent) return 0;
  return compareTextWithoutCase(va.toString(), vb.toString());
}

ColumnValues::OrderKey ColumnValues::orderKey(int row) const {
  if (!foreign_.empty()) return {{}, false};
  if (state_[row] == Null) return {{}, true};
  constexpr quint64 signBit = quint64(1) << 63;
  switch (type_) {
    case CellType::Text: {
      const QStringView text = textAt(row);
      const auto unit = [&](int i) -> quint64 {
        return i < text.size() ? foldedUnit(text[i].unicode()) : 0;
      };
      OrderKey key{{1 + (unit(0) << 32 | unit(1) << 16 | unit(2))}, text.size() <= 15};
      for (int i = 3; i < 15; ++i)
        key.words[1 + (i - 3) / 4] = key.words[1 + (i - 3) / 4] << 16 | unit(i);
      return key;
    }
    case CellType::Double: {
      const quint64 bits = std::bit_cast<quint64>(reals_[row]);
      return {{1, (bits & signBit) ? ~bits : bits | signBit}, true};
    }
    case CellType::Bytes:
    case CellType::Variant:
      return {{}, false};
    default:
      return {{1, static_cast<quint64>(integers_[row]) ^ signBit}, true};
  }
}

}  // namespace qor::data
