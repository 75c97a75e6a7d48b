#pragma once

#include <QString>
#include <QVariant>

class QDateTime;

namespace qor::data {
enum class FieldKind;
}

namespace qor::core {

// The value an automatic (AutoAdd) field gets in a new record: today's date for a date or
// date-and-time field (no time part), the current time for a time field, otherwise the next
// code after the field's current maximum ("1" when there is none yet).
QVariant autoFieldValue(data::FieldKind kind, const QString& currentMaximum, const QDateTime& now);

}  // namespace qor::core
