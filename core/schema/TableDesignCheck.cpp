#include "core/schema/TableDesignCheck.h"

#include <QSet>
#include <algorithm>

namespace qor::core {

namespace {

const QString kFieldName = QStringLiteral("字段名称");
const QString kTableName = QStringLiteral("数据表名称");
const QString kSystemPrefix = QStringLiteral("usys_");
// SQLite keeps these table names for its own catalogue.
const QString kSqliteTablePrefix = QStringLiteral("sqlite_");
// PostgreSQL gives every table these columns of its own.
const QStringList kPostgresSystemColumns = {QStringLiteral("oid"),  QStringLiteral("tableoid"),
                                            QStringLiteral("xmin"), QStringLiteral("xmax"),
                                            QStringLiteral("cmin"), QStringLiteral("cmax"),
                                            QStringLiteral("ctid")};

bool isControl(QChar c) { return c.category() == QChar::Other_Control; }

QString tableNameProblem(const QString& table) {
  if (const QString problem = nameProblem(table, kTableName); !problem.isEmpty()) return problem;
  if (table.startsWith(kSystemPrefix, Qt::CaseInsensitive))
    return QStringLiteral("数据表名称不能以usys_开头，这样的名称留给系统表!");
  if (table.startsWith(kSqliteTablePrefix, Qt::CaseInsensitive))
    return QStringLiteral("数据表名称不能以sqlite_开头，这样的名称留给数据库引擎!");
  return {};
}

// Names, types and widths of every field, and names unique among themselves and the
// columns the table already has. The designer lists those columns first, so a row number
// counts them too, as the user sees the rows.
QString fieldProblem(const QList<FieldDesign>& fields, QStringList takenNames) {
  const qsizetype rowsBefore = takenNames.size();
  for (qsizetype row = 0; row < fields.size(); ++row) {
    const FieldDesign& field = fields.at(row);
    if (field.name.isEmpty())
      return QStringLiteral("第%1行的字段名称不能为空!").arg(rowsBefore + row + 1);
    if (const QString problem = nameProblem(field.name, kFieldName); !problem.isEmpty())
      return problem;
    if (kPostgresSystemColumns.contains(field.name, Qt::CaseInsensitive))
      return QStringLiteral("字段名称「%1」是数据库引擎的系统列名，不能使用!").arg(field.name);
    if (takenNames.contains(field.name, Qt::CaseInsensitive))
      return QStringLiteral("字段名称「%1」重复(不区分大小写)!").arg(field.name);
    takenNames.append(field.name);
    if (!isDesignTypeWord(field.typeWord))
      return QStringLiteral("字段「%1」的类型「%2」无效!").arg(field.name, field.typeWord);
    if (typeTakesWidth(field.typeWord) && (field.width < 1 || field.width > kMaxCharacterWidth))
      return QStringLiteral("字符字段「%1」的宽度必须在1到%2之间!")
          .arg(field.name)
          .arg(kMaxCharacterWidth);
    if (field.key && !typeCanBeKey(field.typeWord))
      return QStringLiteral("「%1」是%2字段，不能作为关键字!").arg(field.name, field.typeWord);
  }
  return {};
}

// An automatic number is the key by itself; other key fields together form one key.
QString keyProblem(const QList<FieldDesign>& fields) {
  QStringList autoNumbers;
  QStringList otherKeys;
  for (const FieldDesign& field : fields) {
    if (isAutoNumberType(field.typeWord))
      autoNumbers.append(field.name);
    else if (field.key)
      otherKeys.append(field.name);
  }
  if (autoNumbers.size() > 1) return QStringLiteral("一个数据表只能有一个自动编号字段!");
  if (!autoNumbers.isEmpty() && !otherKeys.isEmpty())
    return QStringLiteral("自动编号字段「%1」已是关键字，「%2」不能再作为关键字!")
        .arg(autoNumbers.first(), otherKeys.first());
  return {};
}

QString addedFieldRuleProblem(const FieldDesign& field) {
  if (isAutoNumberType(field.typeWord))
    return QStringLiteral("新增的字段「%1」不能是自动编号字段!").arg(field.name);
  if (field.key) return QStringLiteral("新增的字段「%1」不能作为关键字!").arg(field.name);
  if (field.required)
    return QStringLiteral("新增的字段「%1」不能设为必填：表中已有的记录没有它的值!")
        .arg(field.name);
  return {};
}

}  // namespace

QString nameProblem(const QString& name, const QString& what) {
  if (name.trimmed().isEmpty()) return QStringLiteral("%1不能为空!").arg(what);
  if (name.trimmed() != name) return QStringLiteral("%1「%2」前后不能有空格!").arg(what, name);
  if (std::any_of(name.begin(), name.end(), isControl))
    return QStringLiteral("%1不能含有回车、制表符等控制字符!").arg(what);
  static const QString forbidden = QStringLiteral("'\"`[](){},;");
  for (const QChar c : name)
    if (forbidden.contains(c))
      return QStringLiteral("%1「%2」含有不能使用的字符 %3 (引号、括号、逗号和分号都不能使用)!")
          .arg(what, name, QString(c));
  if (name.toUtf8().size() > kMaxNameBytes)
    return QStringLiteral("%1「%2」太长：最多%3个字节，一个汉字占3个字节!")
        .arg(what, name)
        .arg(kMaxNameBytes);
  return {};
}

QString newTableProblem(const TableDesign& design, const QStringList& existingTables) {
  if (const QString problem = tableNameProblem(design.tableName); !problem.isEmpty())
    return problem;
  if (existingTables.contains(design.tableName, Qt::CaseInsensitive))
    return QStringLiteral("数据表「%1」已经存在!").arg(design.tableName);
  if (design.fields.isEmpty()) return QStringLiteral("请至少定义一个字段!");
  if (const QString problem = fieldProblem(design.fields, {}); !problem.isEmpty()) return problem;
  return keyProblem(design.fields);
}

QString tableChangeProblem(const QString& table, const TableChange& change,
                           const QList<FieldDesign>& current) {
  QStringList columns;  // the field names once the change is made
  for (const FieldDesign& field : current) columns << field.name;
  if (change.renamed.isEmpty() && change.dropped.isEmpty())
    return addedFieldsProblem(table, change.added, columns);
  columns.clear();
  for (const FieldDesign& field : current) {
    if (change.dropped.contains(field.name)) {
      if (field.key) return QStringLiteral("关键字字段「%1」不能删除!").arg(field.name);
      continue;
    }
    QString name = field.name;
    for (const FieldRename& rename : change.renamed)
      if (rename.from == field.name) name = rename.to;
    if (name != field.name)
      if (const QString problem = nameProblem(name, kFieldName); !problem.isEmpty()) return problem;
    columns << name;
  }
  QSet<QString> seen;
  for (const QString& name : columns) {
    const QString key = name.toCaseFolded();
    if (seen.contains(key)) return QStringLiteral("字段名称「%1」重复(不区分大小写)!").arg(name);
    seen.insert(key);
  }
  if (columns.isEmpty() && change.added.isEmpty())
    return QStringLiteral("数据表至少要保留一个字段!");
  return change.added.isEmpty() ? QString() : addedFieldsProblem(table, change.added, columns);
}

QString addedFieldsProblem(const QString& table, const QList<FieldDesign>& fields,
                           const QStringList& existingColumns) {
  if (const QString problem = tableNameProblem(table); !problem.isEmpty()) return problem;
  if (fields.isEmpty()) return QStringLiteral("请至少增加一个字段!");
  if (const QString problem = fieldProblem(fields, existingColumns); !problem.isEmpty())
    return problem;
  for (const FieldDesign& field : fields)
    if (const QString problem = addedFieldRuleProblem(field); !problem.isEmpty()) return problem;
  return {};
}

}  // namespace qor::core
