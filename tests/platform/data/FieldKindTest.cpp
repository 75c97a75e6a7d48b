/*
 * Checks how declared column types map to field kinds and sizes, and how typed text is read into
 * each field kind and shown back. The first test feeds SQL type strings to
 * fieldKindFromDeclaredType, declaredSize and declaredScale; the second round-trips text through
 * fieldValueFromText and formatFieldValue, then tries the single letter "x" to see which kinds
 * accept any text.
 */
#include <gtest/gtest.h>
#include <QList>
#include <optional>
#include <tuple>

#include "platform/data/Field.h"
#include "platform/data/FieldKind.h"
#include "platform/data/FieldValueText.h"
#include "support/FieldKindPrinter.h"

using namespace qor::data;

TEST(FieldKind, DeclaredTypesGiveKindsAndSizes) {
  // Each tuple holds the declared type, the auto-key flag, the expected kind and size. The cases
  // expect the flag or an IDENTITY clause to give AutoInc, numeric with scale 0 to be Float while
  // a nonzero scale gives BCD, the size to be the first number in parentheses ('numeric(10,2)'
  // gives 10, with scale 2), and an empty type to give Unknown with size 0.
  const QList<std::tuple<QString, bool, FieldKind, int>> cases = {
      {"varchar(20)", false, FieldKind::String, 20},
      {"character varying(8)", false, FieldKind::String, 8},
      {"char(10)", false, FieldKind::FixedChar, 10},
      {"int", false, FieldKind::Integer, 0},
      {"INTEGER", true, FieldKind::AutoInc, 0},
      {"int IDENTITY(1,1) PRIMARY KEY", false, FieldKind::AutoInc, 0},
      {"smallint", false, FieldKind::Smallint, 0},
      {"bit", false, FieldKind::Boolean, 0},
      {"boolean", false, FieldKind::Boolean, 0},
      {"float", false, FieldKind::Float, 0},
      {"numeric(10,0)", false, FieldKind::Float, 10},
      {"numeric(10,2)", false, FieldKind::BCD, 10},
      {"money", false, FieldKind::Currency, 0},
      {"Date", false, FieldKind::Date, 0},
      {"DateTime", false, FieldKind::DateTime, 0},
      {"timestamp without time zone", false, FieldKind::DateTime, 0},
      {"time", false, FieldKind::Time, 0},
      {"ntext", false, FieldKind::Memo, 0},
      {"image", false, FieldKind::Blob, 0},
      {"BLOB(10)", false, FieldKind::Blob, 10},
      {"bytea", false, FieldKind::Blob, 0},
      {"graphic", false, FieldKind::Graphic, 0},
      {"", false, FieldKind::Unknown, 0},
  };
  // SCOPED_TRACE labels both expectations with the type string, the only clue to which row failed.
  for (const auto& [type, autoKey, kind, size] : cases) {
    SCOPED_TRACE(type.toStdString());
    EXPECT_EQ(fieldKindFromDeclaredType(type, autoKey), kind);
    EXPECT_EQ(declaredSize(type), size);
  }
  EXPECT_EQ(declaredScale("numeric(10,2)"), 2);
}

// What a user typing into a field of each kind gets: the text read as the kind's value and
// shown back, or refused; only text kinds take any text at all.
TEST(FieldKind, EveryKindReadsTypedTextAndShowsItAsItsGroupDoes) {
  // Integer kinds are expected to trim blanks (' 1234 ' reads as 1234) and refuse a fraction; a
  // DateTime typed as a date alone shows without a time, one with minutes shows seconds; Currency
  // typed plainly comes back with '￥', grouping and two decimals.
  const struct {
    FieldKind kind;
    const char* typed;
    std::optional<QString> shown;  // nullopt: refused
    bool takesAnyText;
  } cases[] = {
      {FieldKind::Unknown, "abc", "abc", true},
      {FieldKind::String, "abc", "abc", true},
      {FieldKind::FixedChar, "abc", "abc", true},
      {FieldKind::WideString, "abc", "abc", true},
      {FieldKind::Memo, "abc", "abc", true},
      {FieldKind::FmtMemo, "abc", "abc", true},
      {FieldKind::Smallint, " 1234 ", "1234", false},
      {FieldKind::Integer, " 1234 ", "1234", false},
      {FieldKind::Word, " 1234 ", "1234", false},
      {FieldKind::AutoInc, " 1234 ", "1234", false},
      {FieldKind::Largeint, "1234567890123", "1234567890123", false},
      {FieldKind::Integer, "12.5", std::nullopt, false},
      {FieldKind::Float, "1234.5", "1234.5", false},
      {FieldKind::BCD, "1234.5", "1234.5", false},
      {FieldKind::Currency, "1234.5", "￥1,234.50", false},
      {FieldKind::Boolean, "true", "True", false},
      {FieldKind::Boolean, "0", "False", false},
      {FieldKind::Date, "2024-05-01", "2024-05-01", false},
      {FieldKind::DateTime, "2024-05-01", "2024-05-01", false},
      {FieldKind::DateTime, "2024-05-01 08:30", "2024-05-01 08:30:00", false},
      {FieldKind::Time, "08:30", "08:30:00", false},
      {FieldKind::Bytes, "abc", std::nullopt, false},
      {FieldKind::VarBytes, "abc", std::nullopt, false},
      {FieldKind::Blob, "abc", std::nullopt, false},
      {FieldKind::Graphic, "abc", std::nullopt, false},
      {FieldKind::ParadoxOle, "abc", std::nullopt, false},
      {FieldKind::DBaseOle, "abc", std::nullopt, false},
      {FieldKind::TypedBinary, "abc", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fieldKindName(c.kind).toStdString() + " <- " + c.typed);
    Field field;
    field.kind = c.kind;
    const auto value = fieldValueFromText(field, QString::fromUtf8(c.typed));
    // ASSERT ends the test on a mismatch, so shown is dereferenced below only when it holds a
    // value.
    ASSERT_EQ(value.has_value(), c.shown.has_value());
    if (value) {
      EXPECT_EQ(formatFieldValue(field, *value).toStdString(), c.shown->toStdString());
    }
    // "x" is no number, date, boolean or binary value, so only the kinds that store text, Unknown
    // among them, are expected to accept it.
    EXPECT_EQ(fieldValueFromText(field, QStringLiteral("x")).has_value(), c.takesAnyText);
  }
}
