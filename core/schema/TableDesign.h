#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qor::core {

// The widest character field a design may ask for: SQL Server's nvarchar limit, so a
// design made on one engine can be made on every other.
inline constexpr int kMaxCharacterWidth = 4000;

// One field of a table the user designs: the type is one of the dictionary's type words
// (designTypeWords()); the width counts characters and matters only for "字符".
struct FieldDesign {
  QString name;
  QString typeWord;
  int width = 0;
  bool key = false;
  bool required = false;
};

struct TableDesign {
  QString tableName;
  QList<FieldDesign> fields;
};

// What the designer changes on an existing table: fields renamed (from → to), dropped and
// added.
struct FieldRename {
  QString from;
  QString to;
};
struct TableChange {
  QList<FieldRename> renamed;
  QStringList dropped;
  QList<FieldDesign> added;
};

// The type words a designed field may take, in the order the designer offers them.
const QStringList& designTypeWords();
bool isDesignTypeWord(const QString& typeWord);
// "字符" needs a width.
bool typeTakesWidth(const QString& typeWord);
// "自动": the engine numbers the rows, and the field is the table's key by itself.
bool isAutoNumberType(const QString& typeWord);
// Long texts and pictures cannot be indexed on every engine, so they are never keys.
bool typeCanBeKey(const QString& typeWord);

// The field's type in the creation script's SQL Server words ("nvarchar(20)", "bit", ...),
// which each engine's dialect turns into its own.
QString serverTypeOf(const FieldDesign& field);

}  // namespace qor::core
