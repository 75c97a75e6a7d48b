#include <gtest/gtest.h>
#include <QList>
#include <tuple>

#include "platform/data/FieldKind.h"

using namespace qor::data;

TEST(FieldKind, DeclaredTypesGiveKindsAndSizes) {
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
      {"", false, FieldKind::Unknown, 0},
  };
  for (const auto& [type, autoKey, kind, size] : cases) {
    SCOPED_TRACE(type.toStdString());
    EXPECT_EQ(fieldKindName(fieldKindFromDeclaredType(type, autoKey)), fieldKindName(kind));
    EXPECT_EQ(declaredSize(type), size);
  }
  EXPECT_EQ(declaredScale("numeric(10,2)"), 2);
}

TEST(FieldKind, GroupsAndNames) {
  EXPECT_TRUE(isNumericKind(FieldKind::Currency));
  EXPECT_FALSE(isNumericKind(FieldKind::Boolean));
  EXPECT_TRUE(isTextKind(FieldKind::Memo));
  EXPECT_TRUE(isDateKind(FieldKind::Time));
  EXPECT_TRUE(isBlobKind(FieldKind::Graphic));
  EXPECT_EQ(fieldKindName(FieldKind::Largeint), "Largeint");
  EXPECT_EQ(fieldKindName(FieldKind::BCD), "BCD");
}
