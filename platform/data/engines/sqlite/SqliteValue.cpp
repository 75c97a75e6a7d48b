#include "platform/data/engines/sqlite/SqliteValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace qor::data {

namespace {

QString timeText(const QTime& time) {
  return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

}  // namespace

QVariant sqliteStorageValue(const QVariant& value) {
  if (value.isNull()) return value;
  switch (value.typeId()) {
    case QMetaType::QDate:
      return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
      return timeText(value.toTime());
    case QMetaType::QDateTime: {
      const QDateTime dateTime = value.toDateTime();
      return dateTime.date().toString(QStringLiteral("yyyy-MM-dd ")) + timeText(dateTime.time());
    }
    case QMetaType::Bool:
      return value.toBool() ? 1 : 0;
    default:
      return value;
  }
}

}  // namespace qor::data
