#include "core/records/AutoFieldValue.h"

#include <QDateTime>

#include "core/records/NextCode.h"
#include "platform/data/FieldKind.h"

namespace qor::core {

QVariant autoFieldValue(data::FieldKind kind, const QString& currentMaximum, const QDateTime& now) {
  switch (kind) {
    case data::FieldKind::Date:
      return now.date();
    case data::FieldKind::Time:
      return now.time();
    case data::FieldKind::DateTime:
      return QDateTime(now.date(), QTime(0, 0));
    default:
      return NextCode(currentMaximum);
  }
}

}  // namespace qor::core
