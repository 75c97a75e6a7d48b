/*
 * Checks the text formatting of numbers and field values: formatFloat against display masks,
 * floatToText for floats without a mask, and formatFieldValue for each field kind with a display
 * and an edit format. Each test walks a table of cases and streams the mask, value or kind on a
 * failed comparison, so the failing row is named in the output.
 */
#include <gtest/gtest.h>
#include <QDateTime>
#include <QVariant>

#include "platform/data/DelphiFormat.h"
#include "platform/data/Field.h"

using namespace qor::data;

TEST(FieldFormat, DisplayMasksFollowFormatFloat) {
  const struct {
    const char* mask;
    double value;
    const char* text;
  } cases[] = {
      // the masks the data dictionary produces
      {"###,###,###.00", 1234567.891, "1,234,567.89"},
      {"###,###,###.00", 0.5, ".50"},
      {"$###,###,###.00", 1234.5, "$1,234.50"},
      {"###,###,###.00$", -1234.5, "-1,234.50$"},
      {"$##,##,##,###", 1234567.5, "$1,234,568"},
      {"##,##,##,###.00￥", 99.999, "100.00￥"},
      {"￥###,###,###", -2.5, "-￥3"},
      {"#.000", 3.14159, "3.142"},
      {"#.000", 0, ".000"},
      {"#", 0, ""},
      {"#", 12.5, "13"},
      {"￥###.##", 200.03, "￥200.03"},
      {"￥###.##", 200, "￥200"},
      // digit places, rounding half away from zero on the decimal value
      {"0.00", 2.675, "2.68"},
      {"0.00", -1.005, "-1.01"},
      {"0.00", -0.001, "0.00"},
      {"#,##0", 1234567, "1,234,567"},
      {"#,##0", 0, "0"},
      {"000.000", 12.3456, "012.346"},
      {"#.###", 12.3, "12.3"},
      {"0,0.0", 1234567, "1,234,567.0"},
      {"0.0#", 1.5, "1.5"},
      // sections and literal text
      {"00.0;(0.00)", -1.123, "(1.12)"},
      {"#,##0.00;;零", 0, "零"},
      {"#,##0.00;;零", -5, "-5.00"},
      {"'No.'0", 7, "No.7"},
      {"\"合计;\"#,##0.00元", 1234.5, "合计;1,234.50元"},
  };
  // 2.675 is held as a double just below 2.675, yet the case expects 2.68, so the rounding must
  // work on the decimal digits and not on the binary value.
  for (const auto& c : cases)
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.text))
        << c.mask << " " << c.value;
}

// The cases expect at most 15 significant digits (1.0 / 3 gives fifteen 3s), no trailing zeros, an
// 'E' exponent for 1e20 and 1.5e-7, and plain digits for the fifteen-digit 123456789012345.
TEST(FieldFormat, FloatsWithoutMaskDropTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1234.5, "1234.5"}, {100, "100"},   {0.1, "0.1"},       {1.0 / 3, "0.333333333333333"},
      {-2.5, "-2.5"},     {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {123456789012345, "123456789012345"}};
  for (const auto& c : cases) EXPECT_EQ(floatToText(c.value), QString::fromUtf8(c.text)) << c.value;
}

// Only kind and the two formats are set on each Field; forEdit picks editing over display. The
// cases expect a Date to ignore its display mask when edited, a Float edit format to win over the
// display mask, a Float without an edit format to edit with the display mask's decimals ('#.000'
// on 1234.5 gives '1234.500'), Currency without a format to show '￥' with grouping only for
// display, and a null QVariant to show as empty text.
TEST(FieldFormat, FieldValuesShowPerKindAndMask) {
  // One date and one timestamp serve every Date and DateTime case; the expected texts show 'nn' as
  // minutes, and 'mm' after 'h' as minutes too.
  const QDate date(2006, 3, 4);
  const QDateTime stamp(date, QTime(5, 6, 7));
  const struct {
    FieldKind kind;
    const char* displayFormat;
    const char* editFormat;
    QVariant value;
    bool forEdit;
    const char* text;
  } cases[] = {
      {FieldKind::Date, "", "", date, false, "2006-03-04"},
      {FieldKind::Date, "", "", QString("2006-03-04"), false, "2006-03-04"},
      {FieldKind::Date, "yyyy年mm月dd日", "", date, false, "2006年03月04日"},
      {FieldKind::Date, "yyyy年mm月dd日", "", date, true, "2006-03-04"},
      {FieldKind::DateTime, "", "", stamp, false, "2006-03-04 05:06:07"},
      {FieldKind::DateTime, "yyyy-mm-dd hh:nn", "", stamp, false, "2006-03-04 05:06"},
      {FieldKind::DateTime, "yyyy/m/d h:mm", "", stamp, false, "2006-3-4 5:06"},
      {FieldKind::Time, "", "", QTime(13, 5), false, "13:05:00"},
      {FieldKind::Boolean, "", "", true, false, "True"},
      {FieldKind::Boolean, "", "", false, false, "False"},
      {FieldKind::Float, "", "", 12.50, false, "12.5"},
      {FieldKind::Float, "###,###,###.00", "", 1234.5, false, "1,234.50"},
      {FieldKind::Float, "###,###,###.00", "0.00", 1234.5, true, "1234.50"},
      {FieldKind::Float, "#.000", "", 1234.5, true, "1234.500"},
      {FieldKind::Integer, "", "", 42, false, "42"},
      {FieldKind::Integer, "#,##0", "", 1234567, false, "1,234,567"},
      {FieldKind::Currency, "", "", 1234.5, false, "￥1,234.50"},
      {FieldKind::Currency, "", "", 1234.5, true, "1234.50"},
      {FieldKind::Blob, "", "", QByteArray("x"), false, "(BLOB)"},
      {FieldKind::Memo, "", "", QString("a\r\nb"), false, "a\r\nb"},
      {FieldKind::String, "", "", QString("abc"), false, "abc"},
      {FieldKind::Integer, "", "", QVariant(), false, ""},
  };
  for (const auto& c : cases) {
    // A fresh Field each round keeps the formats of one case out of the next.
    Field field;
    field.kind = c.kind;
    field.displayFormat = QString::fromUtf8(c.displayFormat);
    field.editFormat = QString::fromUtf8(c.editFormat);
    EXPECT_EQ(formatFieldValue(field, c.value, c.forEdit), QString::fromUtf8(c.text))
        << fieldKindName(c.kind).toStdString() << " " << c.displayFormat << " " << c.text;
  }
}
