#include "core/records/ConditionAssignment.h"

#include <QStringList>

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

// Up to three parts, split at the word "and" (any case) outside quoted values and
// [bracketed] names, so that a value or a name holding "and" stays whole.
QStringList conditionParts(const QString& condition) {
  QStringList parts;
  qsizetype start = 0;
  bool quoted = false;
  bool bracketed = false;
  for (qsizetype i = 0; i < condition.size() && parts.size() < 3; ++i) {
    const QChar c = condition[i];
    if (c == u'\'' && !bracketed)
      quoted = !quoted;
    else if (c == u'[' && !quoted)
      bracketed = true;
    else if (c == u']' && !quoted)
      bracketed = false;
    if (quoted || bracketed || !c.isSpace()) continue;
    const QString word = condition.mid(i + 1, 4);
    if (word.size() == 4 && word.left(3).compare(QLatin1String("and"), Qt::CaseInsensitive) == 0 &&
        word[3].isSpace()) {
      parts.append(condition.mid(start, i - start));
      start = i + 4;
      i += 3;
    }
  }
  if (parts.size() < 3) parts.append(condition.mid(start));
  return parts;
}

// A quoted value loses its quotes, and a doubled quote inside stands for one.
QString valueText(const QString& written) {
  if (written.size() < 2 || !written.startsWith(u'\'') || !written.endsWith(u'\'')) return written;
  return written.mid(1, written.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
}

QString fieldName(QString written) {
  written = written.trimmed();
  if (written.startsWith(u'[') && written.endsWith(u']'))
    written = written.mid(1, written.size() - 2);
  return written.trimmed();
}

}  // namespace

void AssignFromCondition(const QString& condition, data::Recordset& dataset) {
  for (const QString& rawPart : conditionParts(condition)) {
    const QString part = rawPart.trimmed();
    if (part.isEmpty()) continue;
    const int equals = part.indexOf(u'=');
    if (equals < 0) return;
    const QString field = fieldName(part.left(equals));
    const QString value = valueText(part.mid(equals + 1).trimmed());
    if (dataset.fieldIndex(field) < 0) return;
    try {
      dataset.setValue(field, value);
    } catch (const data::DataError& error) {
      // A value the field does not take, or a field that cannot be written, ends the assignment.
      if (!error.is(data::DataErrorKind::BadInput) && !error.is(data::DataErrorKind::ReadOnly))
        throw;
      return;
    }
  }
}

}  // namespace qor::core
