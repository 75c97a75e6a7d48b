#pragma once

#include <QList>
#include <QString>

namespace qor::core {

// How a column of the creation script states its nullability.
enum class Nulls {
  Null,     // the script writes "NULL"
  NotNull,  // the script writes nothing but means a required column
  Default,  // nothing written: identity keys and the engine's own default
};

// One column as the creation script writes it: the name and the SQL Server type words,
// which each engine's dialect turns into its own type.
struct ColumnLayout {
  QString name;
  QString serverType;
  Nulls nulls = Nulls::Null;
};

struct TableLayout {
  QString name;
  QList<ColumnLayout> columns;

  const ColumnLayout* column(const QString& columnName) const;  // without case; null if absent
};

// A row the library starts with (usys_Users' users).
struct UserSeedRow {
  QString uid;
  QString ulevel;
  QString pwd;
  QString descrip;
};

}  // namespace qor::core
