#include "core/dictionary/ChoiceList.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "core/util/PaddingAndQuoting.h"
#include "platform/data/Field.h"

namespace qor::core {

QString lookupCondition(const QString& fromTableSql) {
  const int where = fromTableSql.indexOf(QStringLiteral("where "));
  if (where < 0) return QString();
  QString condition = fromTableSql.mid(where);
  const int orderBy = condition.indexOf(QStringLiteral("Order by"));
  if (orderBy >= 0) condition.truncate(orderBy);
  return condition.trimmed();
}

QString lookupChoiceList(const QList<LookupRow>& rows, bool twoFields, int codeWidth,
                         bool pickGridEntry) {
  QStringList lines;
  QSet<QString> seen;
  for (const LookupRow& row : rows) {
    const QString key = row.first.toLower();
    if (seen.contains(key)) continue;
    seen.insert(key);
    lines.append(twoFields ? util::PadRightBlanks(row.first, codeWidth) + u'|' + row.second
                           : row.first);
  }
  if (pickGridEntry && !lines.isEmpty()) lines.prepend(kPickGridEntry);
  return lines.join(QStringLiteral("\r\n"));
}

QStringList choiceLines(const QString& text) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  if (text.isEmpty()) return {};
  return text.split(lineBreak);
}

int codeWidth(const data::Field& codeField) {
  using data::FieldKind;
  switch (codeField.kind) {
    case FieldKind::String:
    case FieldKind::FixedChar:
    case FieldKind::WideString:
      return codeField.size + 1;
    case FieldKind::Smallint:
    case FieldKind::Word:
    case FieldKind::Boolean:
      return 2;
    case FieldKind::Integer:
    case FieldKind::AutoInc:
    case FieldKind::Date:
    case FieldKind::Time:
      return 4;
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::DateTime:
    case FieldKind::Largeint:
      return 8;
    case FieldKind::BCD:
      return 34;
    default:
      return codeField.size;
  }
}

}  // namespace qor::core
