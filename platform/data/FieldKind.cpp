/*
 * Derives a column's kind, size and scale from the SQL type word it was declared with, and sorts
 * kinds into groups for formatting and width checks. fieldKindFromDeclaredType makes identity
 * columns and auto-increment keys auto-numbers, looks the bare lower-case type word up in a fixed
 * table, and falls back to letter-based affinity for words not listed there; numeric or decimal
 * with a positive scale becomes BCD. declaredSize and declaredScale both read the parenthesized
 * numbers through sizeArguments.
 */
#include "platform/data/FieldKind.h"

#include <QHash>
#include <QRegularExpression>

namespace qor::data {

namespace {

// The type word without its size and in one case: "VarChar (20)" -> "varchar".
QString baseTypeWord(const QString& declaredType) {
  QString word = declaredType;
  const qsizetype paren = word.indexOf(QLatin1Char('('));
  // Cutting at the first '(' also drops any words after the size, so "timestamp(3) with time zone"
  // becomes "timestamp".
  if (paren >= 0) word.truncate(paren);
  // simplified collapses inner blanks, so "double   precision" matches the "double precision" key.
  return word.simplified().toLower();
}

const QHash<QString, FieldKind>& kindsByTypeWord() {
  // Built once on first use; every key has to be lower case with single blanks to match what
  // baseTypeWord produces.
  static const QHash<QString, FieldKind> kinds = {
      {QStringLiteral("varchar"), FieldKind::String},
      {QStringLiteral("nvarchar"), FieldKind::String},
      {QStringLiteral("character varying"), FieldKind::String},
      {QStringLiteral("varchar2"), FieldKind::String},
      {QStringLiteral("string"), FieldKind::String},
      {QStringLiteral("char"), FieldKind::FixedChar},
      {QStringLiteral("nchar"), FieldKind::FixedChar},
      {QStringLiteral("character"), FieldKind::FixedChar},
      {QStringLiteral("bpchar"), FieldKind::FixedChar},
      {QStringLiteral("int"), FieldKind::Integer},
      {QStringLiteral("integer"), FieldKind::Integer},
      {QStringLiteral("int4"), FieldKind::Integer},
      {QStringLiteral("long"), FieldKind::Integer},
      {QStringLiteral("smallint"), FieldKind::Smallint},
      {QStringLiteral("int2"), FieldKind::Smallint},
      {QStringLiteral("tinyint"), FieldKind::Smallint},
      {QStringLiteral("short"), FieldKind::Smallint},
      {QStringLiteral("word"), FieldKind::Word},
      {QStringLiteral("bigint"), FieldKind::Largeint},
      {QStringLiteral("int8"), FieldKind::Largeint},
      {QStringLiteral("bit"), FieldKind::Boolean},
      {QStringLiteral("boolean"), FieldKind::Boolean},
      {QStringLiteral("bool"), FieldKind::Boolean},
      {QStringLiteral("logical"), FieldKind::Boolean},
      {QStringLiteral("yesno"), FieldKind::Boolean},
      {QStringLiteral("float"), FieldKind::Float},
      {QStringLiteral("real"), FieldKind::Float},
      {QStringLiteral("double"), FieldKind::Float},
      {QStringLiteral("double precision"), FieldKind::Float},
      {QStringLiteral("float4"), FieldKind::Float},
      {QStringLiteral("float8"), FieldKind::Float},
      {QStringLiteral("single"), FieldKind::Float},
      {QStringLiteral("numeric"), FieldKind::Float},
      {QStringLiteral("decimal"), FieldKind::Float},
      {QStringLiteral("money"), FieldKind::Currency},
      {QStringLiteral("smallmoney"), FieldKind::Currency},
      {QStringLiteral("currency"), FieldKind::Currency},
      {QStringLiteral("date"), FieldKind::Date},
      {QStringLiteral("time"), FieldKind::Time},
      {QStringLiteral("time without time zone"), FieldKind::Time},
      {QStringLiteral("datetime"), FieldKind::DateTime},
      {QStringLiteral("smalldatetime"), FieldKind::DateTime},
      {QStringLiteral("datetime2"), FieldKind::DateTime},
      {QStringLiteral("timestamp"), FieldKind::DateTime},
      {QStringLiteral("timestamp without time zone"), FieldKind::DateTime},
      {QStringLiteral("timestamp with time zone"), FieldKind::DateTime},
      {QStringLiteral("timestamptz"), FieldKind::DateTime},
      {QStringLiteral("text"), FieldKind::Memo},
      {QStringLiteral("ntext"), FieldKind::Memo},
      {QStringLiteral("memo"), FieldKind::Memo},
      {QStringLiteral("longtext"), FieldKind::Memo},
      {QStringLiteral("clob"), FieldKind::Memo},
      {QStringLiteral("image"), FieldKind::Blob},
      {QStringLiteral("blob"), FieldKind::Blob},
      {QStringLiteral("longbinary"), FieldKind::Blob},
      {QStringLiteral("bytea"), FieldKind::Blob},
      {QStringLiteral("binary"), FieldKind::Bytes},
      {QStringLiteral("varbinary"), FieldKind::VarBytes},
      {QStringLiteral("autoinc"), FieldKind::AutoInc},
      {QStringLiteral("counter"), FieldKind::AutoInc},
      {QStringLiteral("autoincrement"), FieldKind::AutoInc},
      {QStringLiteral("graphic"), FieldKind::Graphic},
      {QStringLiteral("ole"), FieldKind::ParadoxOle},
  };
  return kinds;
}

// SQLite accepts any type name and gives it an affinity by its letters; read unlisted
// names the same way.
FieldKind kindByAffinity(const QString& word) {
  // The tests run in this order and the first hit wins: "mediumint" gives Integer, "tinytext"
  // gives Memo, "nclob" gives String and "floating" gives Float.
  if (word.contains(QStringLiteral("int"))) return FieldKind::Integer;
  if (word.contains(QStringLiteral("char")) || word.contains(QStringLiteral("clob")))
    return FieldKind::String;
  if (word.contains(QStringLiteral("text"))) return FieldKind::Memo;
  if (word.contains(QStringLiteral("blob"))) return FieldKind::Blob;
  if (word.contains(QStringLiteral("real")) || word.contains(QStringLiteral("floa")) ||
      word.contains(QStringLiteral("doub")))
    return FieldKind::Float;
  // A word that matches no rule, such as "uuid", stays Unknown.
  return FieldKind::Unknown;
}

QList<int> sizeArguments(const QString& declaredType) {
  // The numbers of "int IDENTITY(1,1)" are no size.
  static const QRegularExpression pattern(
      QStringLiteral(R"(^[^(]*?\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))"));
  // Any text containing "identity" yields no numbers, so "int IDENTITY(1,1)" has size 0.
  if (declaredType.contains(QStringLiteral("identity"), Qt::CaseInsensitive)) return {};
  const QRegularExpressionMatch match = pattern.match(declaredType);
  QList<int> numbers;
  if (!match.hasMatch()) return numbers;
  numbers << match.captured(1).toInt();
  // The second number is added only when the optional group took part in the match.
  if (match.hasCaptured(2)) numbers << match.captured(2).toInt();
  return numbers;
}

}  // namespace

FieldKind fieldKindFromDeclaredType(const QString& declaredType, bool autoIncrementKey) {
  // The auto-increment flag and the word "identity" both come before the type word, so "bigint
  // identity" is still AutoInc.
  if (autoIncrementKey || declaredType.contains(QStringLiteral("identity"), Qt::CaseInsensitive))
    return FieldKind::AutoInc;
  const QString word = baseTypeWord(declaredType);
  const auto found = kindsByTypeWord().constFind(word);
  // A listed word wins over affinity: "clob" is Memo from the table, although affinity would read
  // it as String.
  const FieldKind kind = found != kindsByTypeWord().cend() ? *found : kindByAffinity(word);
  // "decimal(10,2)" becomes BCD, while "decimal(10)" and a bare "numeric" stay Float.
  if ((word == QStringLiteral("numeric") || word == QStringLiteral("decimal")) &&
      declaredScale(declaredType) > 0)
    return FieldKind::BCD;
  return kind;
}

int declaredSize(const QString& declaredType) {
  const QList<int> numbers = sizeArguments(declaredType);
  // Gives 0 when there is no size: "text" gives 0 and "varchar(40)" gives 40.
  return numbers.isEmpty() ? 0 : numbers.first();
}

int declaredScale(const QString& declaredType) {
  const QList<int> numbers = sizeArguments(declaredType);
  // Gives 0 unless a second number is present: "numeric(10)" gives 0.
  return numbers.size() < 2 ? 0 : numbers.at(1);
}

// AutoInc and Largeint count as numbers, so they format as numbers; Boolean does not.
bool isNumericKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::Smallint:
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::AutoInc:
    case FieldKind::Largeint:
      return true;
    default:
      return false;
  }
}

// Memo and FmtMemo count as text, so a memo column that declares a size is width-checked as well.
bool isTextKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::String:
    case FieldKind::FixedChar:
    case FieldKind::WideString:
    case FieldKind::Memo:
    case FieldKind::FmtMemo:
      return true;
    default:
      return false;
  }
}

bool isDateKind(FieldKind kind) {
  return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

// These are the kinds that formatFieldValue shows as "(BLOB)" when not empty.
bool isBlobKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bytes:
    case FieldKind::VarBytes:
    case FieldKind::Blob:
    case FieldKind::Graphic:
    case FieldKind::ParadoxOle:
    case FieldKind::DBaseOle:
    case FieldKind::TypedBinary:
      return true;
    default:
      return false;
  }
}

QString fieldKindName(FieldKind kind) {
  static const char* const names[] = {
      "Unknown",     "String",    "Smallint",   "Integer", "Word",     "Boolean",    "Float",
      "Currency",    "BCD",       "Date",       "Time",    "DateTime", "Bytes",      "VarBytes",
      "AutoInc",     "Blob",      "Memo",       "Graphic", "FmtMemo",  "ParadoxOle", "DBaseOle",
      "TypedBinary", "FixedChar", "WideString", "Largeint"};
  // The enum's value is the array index, so the 25 names have to follow FieldKind's declaration
  // order.
  return QString::fromLatin1(names[static_cast<int>(kind)]);
}

}  // namespace qor::data
