#include "core/records/ConditionAssignment.h"

#include <QStringList>

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

// Up to three parts: before the first "and", then after each "and" and the character that
// follows it, up to the next "and".
QStringList conditionParts(const QString& condition) {
  const QString separator = QStringLiteral("and");
  QStringList parts;
  int start = 0;
  for (int i = 0; i < 3 && start <= condition.size(); ++i) {
    const int next = condition.indexOf(separator, start);
    parts.append(condition.mid(start, next < 0 ? -1 : next - start));
    if (next < 0) break;
    start = next + separator.size() + 1;
  }
  return parts;
}

QString removeFirst(QString text, QChar c) {
  const int at = text.indexOf(c);
  if (at >= 0) text.remove(at, 1);
  return text;
}

}  // namespace

void AssignFromCondition(const QString& condition, data::Recordset& dataset) {
  for (const QString& rawPart : conditionParts(condition)) {
    const QString part = rawPart.trimmed();
    if (part.isEmpty()) continue;
    const int equals = part.indexOf(u'=');
    if (equals < 0) return;
    const QString field = removeFirst(removeFirst(part.left(equals), u'['), u']').trimmed();
    const QString value = removeFirst(removeFirst(part.mid(equals + 1).trimmed(), u'\''), u'\'');
    if (dataset.fieldIndex(field) < 0) return;
    try {
      dataset.setValue(field, value);
    } catch (const data::DataError&) {
      return;
    }
  }
}

}  // namespace qor::core
