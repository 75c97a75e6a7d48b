#include "platform/data/FieldKind.h"

#include <QHash>
#include <QRegularExpression>

namespace qor::data {

namespace {

// The type word without its size and in one case: "VarChar (20)" -> "varchar".
QString baseTypeWord(const QString& declaredType) {
  QString word = declaredType;
  const qsizetype paren = word.indexOf('(');
  if (paren >= 0) word.truncate(paren);
  return word.simplified().toLower();
}

const QHash<QString, FieldKind>& kindsByTypeWord() {
  static const QHash<QString, FieldKind> kinds = {
      {"varchar", FieldKind::String},        {"nvarchar", FieldKind::String},
      {"character varying", FieldKind::String}, {"varchar2", FieldKind::String},
      {"string", FieldKind::String},         {"char", FieldKind::FixedChar},
      {"nchar", FieldKind::FixedChar},       {"character", FieldKind::FixedChar},
      {"bpchar", FieldKind::FixedChar},      {"int", FieldKind::Integer},
      {"integer", FieldKind::Integer},       {"int4", FieldKind::Integer},
      {"long", FieldKind::Integer},          {"smallint", FieldKind::Smallint},
      {"int2", FieldKind::Smallint},         {"tinyint", FieldKind::Smallint},
      {"short", FieldKind::Smallint},        {"word", FieldKind::Word},
      {"bigint", FieldKind::Largeint},       {"int8", FieldKind::Largeint},
      {"bit", FieldKind::Boolean},           {"boolean", FieldKind::Boolean},
      {"bool", FieldKind::Boolean},          {"logical", FieldKind::Boolean},
      {"yesno", FieldKind::Boolean},         {"float", FieldKind::Float},
      {"real", FieldKind::Float},            {"double", FieldKind::Float},
      {"double precision", FieldKind::Float}, {"float4", FieldKind::Float},
      {"float8", FieldKind::Float},          {"single", FieldKind::Float},
      {"numeric", FieldKind::Float},         {"decimal", FieldKind::Float},
      {"money", FieldKind::Currency},        {"smallmoney", FieldKind::Currency},
      {"currency", FieldKind::Currency},     {"date", FieldKind::Date},
      {"time", FieldKind::Time},             {"time without time zone", FieldKind::Time},
      {"datetime", FieldKind::DateTime},     {"smalldatetime", FieldKind::DateTime},
      {"datetime2", FieldKind::DateTime},    {"timestamp", FieldKind::DateTime},
      {"timestamp without time zone", FieldKind::DateTime},
      {"timestamp with time zone", FieldKind::DateTime}, {"timestamptz", FieldKind::DateTime},
      {"text", FieldKind::Memo},             {"ntext", FieldKind::Memo},
      {"memo", FieldKind::Memo},             {"longtext", FieldKind::Memo},
      {"clob", FieldKind::Memo},             {"image", FieldKind::Blob},
      {"blob", FieldKind::Blob},             {"longbinary", FieldKind::Blob},
      {"bytea", FieldKind::Blob},            {"binary", FieldKind::Bytes},
      {"varbinary", FieldKind::VarBytes},    {"autoinc", FieldKind::AutoInc},
      {"counter", FieldKind::AutoInc},       {"autoincrement", FieldKind::AutoInc},
      {"graphic", FieldKind::Graphic},       {"ole", FieldKind::ParadoxOle},
  };
  return kinds;
}

// SQLite accepts any type name and gives it an affinity by its letters; read unlisted
// names the same way.
FieldKind kindByAffinity(const QString& word) {
  if (word.contains("int")) return FieldKind::Integer;
  if (word.contains("char") || word.contains("clob")) return FieldKind::String;
  if (word.contains("text")) return FieldKind::Memo;
  if (word.contains("blob")) return FieldKind::Blob;
  if (word.contains("real") || word.contains("floa") || word.contains("doub")) return FieldKind::Float;
  return FieldKind::Unknown;
}

QList<int> sizeArguments(const QString& declaredType) {
  // The numbers of "int IDENTITY(1,1)" are no size.
  static const QRegularExpression pattern(R"(^[^(]*?\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))");
  if (declaredType.contains("identity", Qt::CaseInsensitive)) return {};
  const QRegularExpressionMatch match = pattern.match(declaredType);
  QList<int> numbers;
  if (!match.hasMatch()) return numbers;
  numbers << match.captured(1).toInt();
  if (match.hasCaptured(2)) numbers << match.captured(2).toInt();
  return numbers;
}

}  // namespace

FieldKind fieldKindFromDeclaredType(const QString& declaredType, bool autoIncrementKey) {
  if (autoIncrementKey || declaredType.contains("identity", Qt::CaseInsensitive))
    return FieldKind::AutoInc;
  const QString word = baseTypeWord(declaredType);
  const auto found = kindsByTypeWord().constFind(word);
  const FieldKind kind = found != kindsByTypeWord().cend() ? *found : kindByAffinity(word);
  if ((word == "numeric" || word == "decimal") && declaredScale(declaredType) > 0)
    return FieldKind::BCD;
  return kind;
}

int declaredSize(const QString& declaredType) {
  const QList<int> numbers = sizeArguments(declaredType);
  return numbers.isEmpty() ? 0 : numbers.first();
}

int declaredScale(const QString& declaredType) {
  const QList<int> numbers = sizeArguments(declaredType);
  return numbers.size() < 2 ? 0 : numbers.at(1);
}

bool isNumericKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::Smallint: case FieldKind::Integer: case FieldKind::Word:
    case FieldKind::Float: case FieldKind::Currency: case FieldKind::BCD:
    case FieldKind::AutoInc: case FieldKind::Largeint:
      return true;
    default:
      return false;
  }
}

bool isTextKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::String: case FieldKind::FixedChar: case FieldKind::WideString:
    case FieldKind::Memo: case FieldKind::FmtMemo:
      return true;
    default:
      return false;
  }
}

bool isDateKind(FieldKind kind) {
  return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

bool isBlobKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bytes: case FieldKind::VarBytes: case FieldKind::Blob:
    case FieldKind::Graphic: case FieldKind::ParadoxOle: case FieldKind::DBaseOle:
    case FieldKind::TypedBinary:
      return true;
    default:
      return false;
  }
}

QString fieldKindName(FieldKind kind) {
  static const char* const names[] = {
      "Unknown", "String", "Smallint", "Integer", "Word", "Boolean", "Float", "Currency",
      "BCD", "Date", "Time", "DateTime", "Bytes", "VarBytes", "AutoInc", "Blob", "Memo",
      "Graphic", "FmtMemo", "ParadoxOle", "DBaseOle", "TypedBinary", "FixedChar",
      "WideString", "Largeint"};
  return QString::fromLatin1(names[static_cast<int>(kind)]);
}

}  // namespace qor::data
