#pragma once

#include <QByteArray>
#include <QStringConverter>
#include <QStringView>
#include <QVariant>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/data/FieldKind.h"

namespace qor::data {

// The values of one Recordset column for every loaded row, kept by kind (integers, reals,
// one text pool, ...) rather than as a QVariant per cell, so that a million rows load fast,
// stay compact and sort without allocating. A cell whose value does not fit the column's
// kind (SQLite lets any column hold anything) is kept aside as it came.
class ColumnValues {
 public:
  // How values are kept and handed out; follows the field kind.
  enum class CellType { Int, LongLong, Bool, Double, Text, Date, Time, DateTime, Bytes, Variant };
  static CellType cellTypeFor(FieldKind kind);

  explicit ColumnValues(CellType type);
  CellType cellType() const { return type_; }
  int size() const { return static_cast<int>(state_.size()); }
  void reserve(int rows);

  // Appending as the engines deliver values; each converts to the column's kind.
  void appendNull();
  void appendInteger(qint64 value);
  void appendReal(double value);
  void appendUtf8(const char* text, int length);
  void appendBytes(const void* data, int length);
  // Dates as Julian days, times as milliseconds of the day, moments as milliseconds from
  // the start of Julian day 0 (day * 86,400,000 + milliseconds of the day): as kept here.
  void appendDate(qint64 julianDay);
  void appendTime(qint64 msOfDay);
  void appendDateTime(qint64 moment);
  void append(const QVariant& value);

  static constexpr qint64 kMsPerDay = 86400000;
  // A moment as kept here, split into its Julian day and milliseconds of the day.
  struct DayAndTime {
    qint64 julianDay;
    int msOfDay;
  };
  static DayAndTime splitMoment(qint64 moment) {
    const qint64 day = moment >= 0 ? moment / kMsPerDay : (moment - kMsPerDay + 1) / kMsPerDay;
    return {day, static_cast<int>(moment - day * kMsPerDay)};
  }

  // How a row's cell is held: Present cells are read by the column's kind with the typed
  // readers below (no QVariant); Foreign ones, kept aside as they came, only by value().
  enum State : quint8 { Present, Null, Foreign };
  State state(int row) const { return state_[row]; }
  bool isNull(int row) const { return state_[row] == Null; }
  // Int, LongLong, Bool (0 or 1), Date (Julian day), Time (ms of the day), DateTime (moment).
  qint64 integerAt(int row) const { return integers_[row]; }
  double realAt(int row) const { return reals_[row]; }  // Double
  QStringView textAt(int row) const {                   // Text
    const TextRef ref = texts_[row];
    return QStringView(pool_.data() + ref.offset, ref.length);
  }

  QVariant value(int row) const;
  // As value(), but a moment comes as a UTC QDateTime of the same date and time of day. For
  // handing values on to a statement, where only those count: a local moment costs a
  // local-time conversion, and with it the C library's look at the zone file, per cell.
  QVariant wallClockValue(int row) const;
  void setValue(int row, const QVariant& value);

  // Orders two rows of this column: nulls first, text without case. Returns <0, 0, >0.
  int compare(int rowA, int rowB) const;
  // Orders like compare() as far as it goes: a smaller key means an earlier row; equal
  // keys mean equal rows only when both are complete. Numbers are complete, texts of up
  // to fifteen code units too (longer ones keep their first fifteen, folded). Nulls are
  // all zero and complete; every cell is zero and incomplete when cells of other kinds
  // are kept aside.
  struct OrderKey {
    std::array<quint64, 4> words;
    bool complete;
  };
  OrderKey orderKey(int row) const;

 private:
  struct TextRef {
    quint32 offset;
    quint32 length;
  };

  void pushDefault();
  void appendKept(CellType type, qint64 value);
  void storeForeign(int row, const QVariant& value);
  bool storeInteger(int row, qint64 value);
  bool storeReal(int row, double value);
  bool storeText(int row, QStringView text);
  bool storeVariant(int row, const QVariant& value);

  CellType type_;
  std::vector<State> state_;
  std::vector<qint64>
      integers_;                // Int, LongLong, Bool, Date (Julian day), Time (ms), DateTime (ms)
  std::vector<double> reals_;   // Double
  std::vector<TextRef> texts_;  // Text, in pool_
  std::vector<char16_t> pool_;
  std::vector<QByteArray> bytes_;   // Bytes
  std::vector<QVariant> variants_;  // Variant
  std::unordered_map<int, QVariant> foreign_;
  QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

// The code unit a text comparison without case sees.
inline char16_t foldedUnit(char16_t unit) {
  if (unit < 0x80) return unit >= u'A' && unit <= u'Z' ? unit + 32 : unit;
  return QChar::toCaseFolded(unit);
}

// Case-insensitive ordering of two texts, fast for ASCII; <0, 0, >0.
int compareTextWithoutCase(QStringView a, QStringView b);

}  // namespace qor::data
