/*
 * Checks that plainCellText, which makes a cell's text straight from a ColumnValues store, agrees
 * with formatFieldValue. For one-cell columns of every field kind, built with the cell type
 * cellTypeFor picks, both must give the same text. For cells it leaves to the value path it must
 * give an empty optional: a non-numeric string in an Int column, bytes, and years past 9999 or
 * before 1.
 */
#include <gtest/gtest.h>
#include <QDateTime>
#include <QVariant>

#include "platform/data/ColumnValues.h"
#include "platform/data/Field.h"
#include "platform/data/StoredCellText.h"

using namespace qor::data;

// The text made from the column store is the text formatFieldValue makes of the cell's
// value for editing without masks, for every kind a column keeps by its type.
TEST(StoredCellText, IsThePlainTextOfTheCellsValue) {
  // Builds a date-time QVariant from its parts, milliseconds included, so cases one millisecond
  // apart stay distinct.
  const auto moment = [](int y, int mo, int d, int h, int mi, int s, int ms) {
    return QVariant(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)));
  };
  // The cases reach the edges: the least 32-bit int, written as -2147483647 - 1 so the literal
  // stays an int, and a 64-bit value of magnitude 2^53 + 1 that no double holds exactly. They also
  // take in null strings and variants, and years 1, 99 and 9999.
  const struct {
    FieldKind kind;
    QVariant value;
  } cases[] = {
      {FieldKind::String, QStringLiteral("打印机, \"A4\"")},
      {FieldKind::Memo, QStringLiteral("第一行\r\n第二行")},
      {FieldKind::String, QString()},
      {FieldKind::Integer, 0},
      {FieldKind::Integer, -2147483647 - 1},
      {FieldKind::Largeint, Q_INT64_C(-9007199254740993)},
      {FieldKind::AutoInc, 42},
      {FieldKind::Float, 1234.5},
      {FieldKind::Float, 0.1},
      {FieldKind::Float, 1.5e20},
      {FieldKind::Float, -1e-6},
      {FieldKind::BCD, 12.345},
      {FieldKind::Currency, 1234.5},
      {FieldKind::Currency, -0.005},
      {FieldKind::Boolean, true},
      {FieldKind::Boolean, false},
      {FieldKind::Date, QDate(2006, 10, 25)},
      {FieldKind::Date, QDate(99, 1, 2)},
      {FieldKind::Date, QDate(9999, 12, 31)},
      {FieldKind::Time, QTime(0, 0)},
      {FieldKind::Time, QTime(23, 59, 59, 999)},
      {FieldKind::DateTime, moment(2024, 1, 2, 0, 0, 0, 0)},
      {FieldKind::DateTime, moment(2024, 1, 2, 0, 0, 0, 1)},
      {FieldKind::DateTime, moment(1899, 12, 30, 13, 5, 9, 500)},
      {FieldKind::DateTime, moment(1, 1, 1, 23, 59, 59, 0)},
      {FieldKind::DateTime, QVariant()},
  };
  for (const auto& c : cases) {
    Field field;
    field.kind = c.kind;
    ColumnValues column(ColumnValues::cellTypeFor(c.kind));
    column.append(c.value);
    // Seeded with other text, so any leftover buffer contents reaching the result would fail the
    // comparison.
    QString scratch = QStringLiteral("left over");
    const auto text = plainCellText(column, 0, c.kind, scratch);
    SCOPED_TRACE(c.value.toString().toStdString());
    ASSERT_TRUE(text.has_value());
    // Both sides start from column.value(0), what the column actually stored, not from c.value.
    EXPECT_EQ(text->toString(), formatFieldValue(field, column.value(0), true));
  }
}

// Cells the text cannot be made of straight from the column are left to their value.
TEST(StoredCellText, GivesNothingForCellsKeptAsideLargeObjectsAndDistantYears) {
  // One cell each in row 0: a non-numeric string in an Int column, bytes read as a Graphic field,
  // a date in year 10000 and a date-time in year -1.
  ColumnValues numbers(ColumnValues::CellType::Int);
  numbers.append(QStringLiteral("不是数"));
  ColumnValues pictures(ColumnValues::CellType::Bytes);
  pictures.append(QByteArray("\x89PNG"));
  ColumnValues dates(ColumnValues::CellType::Date);
  dates.append(QDate(10000, 1, 1));
  ColumnValues moments(ColumnValues::CellType::DateTime);
  moments.append(QDateTime(QDate(-1, 12, 31), QTime(12, 0)));
  QString scratch;
  EXPECT_FALSE(plainCellText(numbers, 0, FieldKind::Integer, scratch));
  EXPECT_FALSE(plainCellText(pictures, 0, FieldKind::Graphic, scratch));
  EXPECT_FALSE(plainCellText(dates, 0, FieldKind::Date, scratch));
  EXPECT_FALSE(plainCellText(moments, 0, FieldKind::DateTime, scratch));
}
