#include "platform/data/BoundValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace qor::data {

QVariant boundValue(Engine engine, const QVariant& value) {
  if (value.isNull()) return value;
  switch (value.typeId()) {
    case QMetaType::QDate:
      return engine == Engine::SQLite ? QVariant(value.toDate().toString("yyyy-MM-dd")) : value;
    case QMetaType::QTime:
      return engine == Engine::SQLite ? QVariant(value.toTime().toString("HH:mm:ss")) : value;
    case QMetaType::QDateTime:
      if (engine == Engine::SQLite)
        return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
      if (engine == Engine::PostgreSQL)  // QPSQL would send it converted to UTC
        return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz");
      return value;
    default:
      return value;
  }
}

}  // namespace qor::data
