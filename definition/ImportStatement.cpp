#include "definition/ImportStatement.h"

#include "platform/data/Dialect.h"
#include "platform/data/Field.h"

namespace qor::definition {

namespace {

const QString kIdentityKey = QStringLiteral("int IDENTITY(1,1) PRIMARY KEY");

// The width a grid gives a column of the kind when the source sets none, as the dataset
// fields of the original program did.
int displayWidth(const data::Field& field) {
  if (field.displayWidth > 0) return field.displayWidth;
  switch (field.kind) {
    case data::FieldKind::Smallint:
      return 6;
    case data::FieldKind::Word:
      return 5;
    case data::FieldKind::Largeint:
      return 15;
    case data::FieldKind::BCD:
      return field.size > 0 ? field.size + 2 : 10;
    default:
      return field.size > 0 ? field.size : 255;
  }
}

}  // namespace

QString importedColumnType(const data::Field& field) {
  using data::FieldKind;
  switch (field.kind) {
    case FieldKind::AutoInc:
      return kIdentityKey;
    case FieldKind::Boolean:
      return QStringLiteral("bit");
    // Unicode text on every engine (SQL Server's varchar and text hold one code page only).
    case FieldKind::Memo:
    case FieldKind::FmtMemo:
      return QStringLiteral("ntext");
    case FieldKind::Blob:
    case FieldKind::Graphic:
    case FieldKind::ParadoxOle:
    case FieldKind::TypedBinary:
      return QStringLiteral("image");
    case FieldKind::Integer:
      return QStringLiteral("INT");
    // Money keeps its cents exactly, to the ten-thousandth Jet stores, the same type on
    // every engine; a whole-number column would round every amount.
    case FieldKind::Currency:
      return QStringLiteral("decimal(19,4)");
    // A double; a bare NUMERIC is numeric(18,0) on SQL Server and drops the decimals.
    case FieldKind::Float:
      return QStringLiteral("float");
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
      return QStringLiteral("DATETIME");
    default:
      return QStringLiteral("nvarchar(%1)").arg(displayWidth(field));
  }
}

QString addedKeyName(const QStringList& sourceColumns) {
  QString name = QStringLiteral("ID");
  for (int n = 1; sourceColumns.contains(name, Qt::CaseInsensitive); ++n)
    name = QStringLiteral("ID") + QString::number(n);
  return name;
}

QString createTableStatement(const data::Dialect& dialect, const QString& table,
                             const std::vector<data::Field>& fields) {
  QStringList columns;
  QStringList names;
  bool hasAutoNumber = false;
  for (const data::Field& field : fields) {
    hasAutoNumber = hasAutoNumber || field.kind == data::FieldKind::AutoInc;
    names << field.name;
    columns << dialect.quote(field.name) + u' ' + dialect.columnType(importedColumnType(field));
  }
  if (!hasAutoNumber)
    columns << dialect.quote(addedKeyName(names)) + u' ' + dialect.columnType(kIdentityKey);
  return QStringLiteral("CREATE TABLE ") + dialect.quote(table) + QStringLiteral(" (") +
         columns.join(QStringLiteral(", ")) + u')';
}

}  // namespace qor::definition
