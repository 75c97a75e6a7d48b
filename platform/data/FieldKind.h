#pragma once

#include <QString>

namespace qor::data {

// The column kinds of the grids and forms, named as the windows show them.
enum class FieldKind {
  Unknown,
  String,
  Smallint,
  Integer,
  Word,
  Boolean,
  Float,
  Currency,
  BCD,
  Date,
  Time,
  DateTime,
  Bytes,
  VarBytes,
  AutoInc,
  Blob,
  Memo,
  Graphic,
  FmtMemo,
  ParadoxOle,
  DBaseOle,
  TypedBinary,
  FixedChar,
  WideString,
  Largeint
};

// The kind of a column from its declared type ("varchar(20)", "int", "bit", "money", ...);
// an auto-number primary key is AutoInc whatever its integer type.
FieldKind fieldKindFromDeclaredType(const QString& declaredType, bool autoIncrementKey);
// The size of "varchar(20)" and its kin; 0 when none is given.
int declaredSize(const QString& declaredType);
// The scale of "numeric(10,2)"; 0 when none is given.
int declaredScale(const QString& declaredType);

bool isNumericKind(FieldKind kind);
bool isTextKind(FieldKind kind);
bool isDateKind(FieldKind kind);
bool isBlobKind(FieldKind kind);
// "String", "Integer", ... as listed above.
QString fieldKindName(FieldKind kind);

}  // namespace qor::data
