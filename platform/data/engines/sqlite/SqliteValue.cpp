#include "platform/data/engines/sqlite/SqliteValue.h"

#include <QDateTime>
#include <cstring>

namespace qor::data {

namespace {

// Zero-padded decimal digits, written without a locale (this runs for every date cell of
// an import or a load).
char* putDigits(char* out, int value, int width) {
  for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = char('0' + value % 10);
  return out + width;
}

char* putDate(char* out, QDate date) {
  int year = 0, month = 0, day = 0;
  date.getDate(&year, &month, &day);
  out = putDigits(out, year, 4);
  *out++ = '-';
  out = putDigits(out, month, 2);
  *out++ = '-';
  return putDigits(out, day, 2);
}

char* putTime(char* out, QTime time) {
  out = putDigits(out, time.hour(), 2);
  *out++ = ':';
  out = putDigits(out, time.minute(), 2);
  *out++ = ':';
  return putDigits(out, time.second(), 2);
}

// Years outside 1-9999 do not fit four digits: Qt writes those.
int fallbackText(const QString& text, char* out) {
  const QByteArray latin = text.toLatin1().left(20);
  std::memcpy(out, latin.constData(), size_t(latin.size()));
  return int(latin.size());
}

bool hasFourDigitYear(QDate date) { return date.year() >= 1 && date.year() <= 9999; }

}  // namespace

int sqliteDateText(const QVariant& value, char* out) {
  switch (value.typeId()) {
    case QMetaType::QDate: {
      const QDate date = value.toDate();
      if (!hasFourDigitYear(date))
        return fallbackText(date.toString(QStringLiteral("yyyy-MM-dd")), out);
      return int(putDate(out, date) - out);
    }
    case QMetaType::QTime: {
      const QTime time = value.toTime();
      if (!time.isValid()) return 0;
      return int(putTime(out, time) - out);
    }
    case QMetaType::QDateTime: {
      const QDateTime moment = value.toDateTime();
      if (!hasFourDigitYear(moment.date()) || !moment.time().isValid())
        return fallbackText(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), out);
      // A moment at midnight is a date without a time of day: it is written as the date
      // alone, the way the library's own rows and other programs' dates hold it.
      char* end = putDate(out, moment.date());
      if (moment.time() == QTime(0, 0)) return int(end - out);
      *end++ = ' ';
      return int(putTime(end, moment.time()) - out);
    }
    default:
      return 0;
  }
}

}  // namespace qor::data
