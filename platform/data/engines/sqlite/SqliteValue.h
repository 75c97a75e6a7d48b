#pragma once

#include <QByteArray>
#include <QVariant>

namespace qor::data {

// SQLite has no date types: dates, times and timestamps are stored as ISO text
// ("yyyy-MM-dd", "HH:mm:ss", "yyyy-MM-dd HH:mm:ss"). Writes that text into `out` (room for
// 20 characters) and returns its length; 0 for a value that is not a date or time.
int sqliteDateText(const QVariant& value, char* out);

// Hands a value to the sink in the form SQLite stores it: sink.null(), sink.integer(qint64),
// sink.real(double), sink.text(const char* utf8, qsizetype) or sink.bytes(const char*,
// qsizetype). Binding parameters, the results of the foreign tables and their rows all go
// through here, so a value is stored the same way whichever way it arrives.
template <class Sink>
void storeForSqlite(const QVariant& value, Sink& sink) {
  if (value.isNull()) return sink.null();
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return sink.integer(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return sink.real(value.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      return sink.bytes(bytes.constData(), bytes.size());
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
      char text[20];
      return sink.text(text, sqliteDateText(value, text));
    }
    default: {
      const QByteArray text = value.toString().toUtf8();
      return sink.text(text.constData(), text.size());
    }
  }
}

}  // namespace qor::data
