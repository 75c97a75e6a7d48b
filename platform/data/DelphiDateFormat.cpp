/*
 * Renders a date and time through a letter mask. formatDateTime walks the mask from left to right:
 * it copies quoted text, turns am/pm or a/p markers into the day half through dayHalf, and
 * otherwise groups a run of one repeated letter, ignoring case, into a token whose length picks
 * the width or the name form. Month and weekday names come from a Chinese locale. A day-half
 * marker anywhere in the mask switches every hour token to the 12-hour clock.
 */
#include <QDateTime>
#include <QLocale>

#include "platform/data/DelphiFormat.h"

namespace qor::data {

namespace {

QString padded(int number, int width) {
  // Pads only up to the width and never truncates, so padded(2006, 2) stays "2006" and padded(7,
  // 2) gives "07".
  return QString::number(number).rightJustified(width, u'0');
}

bool startsWithAt(const QString& mask, qsizetype at, const char* word) {
  return QStringView(mask).mid(at).startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// "am/pm" or "a/p" at the position: the text for the time of day, in the letter case of
// the mask; empty when neither stands there.
QString dayHalf(const QString& mask, qsizetype at, const QTime& time, qsizetype* length) {
  const bool afternoon = time.hour() >= 12;
  for (const char* word : {"am/pm", "a/p"}) {
    if (!startsWithAt(mask, at, word)) continue;
    *length = qsizetype(qstrlen(word));
    // The word splits into its two halves, "am" and "pm", and hour 14 picks the second.
    const QString half = QString::fromLatin1(word).split(u'/')[afternoon ? 1 : 0];
    // Only the marker's first letter decides the case: "AM/PM" and "Am/pm" both give "PM" at
    // 14:00.
    return mask[at].isUpper() ? half.toUpper() : half;
  }
  return {};
}

bool hasDayHalf(const QString& mask) {
  return mask.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
         mask.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
}

}  // namespace

QString formatDateTime(const QString& mask, const QDateTime& value) {
  static const QLocale chinese(QLocale::Chinese, QLocale::China);
  const QDate date = value.date();
  const QTime time = value.time();
  const bool twelveHours = hasDayHalf(mask);
  QString out;
  QChar lastToken;  // the last letter token, to read 'm' after 'h' as minutes
  for (qsizetype i = 0; i < mask.size();) {
    const QChar c = mask[i];
    // A quote with no closing partner copies the rest of the mask and ends the loop.
    if (c == u'"' || c == u'\'') {
      const qsizetype end = mask.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? mask.size() : end;
      out += mask.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    // An 'a' that starts no marker falls through and is copied as a literal run by the default
    // case.
    if (c == u'a' || c == u'A') {
      qsizetype length = 0;
      const QString half = dayHalf(mask, i, time, &length);
      if (length > 0) {
        out += half;
        i += length;
        continue;
      }
    }
    const QChar token = c.toLower();
    // The run takes every following letter equal to this one in either case, so "yyyy" and "YyYy"
    // both give a count of 4.
    qsizetype run = 1;
    while (i + run < mask.size() && mask[i + run].toLower() == token) ++run;
    const int count = int(run);
    switch (token.unicode()) {
      case 'y':
        // One or two letters give the last two digits (2006 -> "06"); three or more give the full
        // year padded to four digits.
        out += count <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        break;
      case 'm':
        // In "hh:mm" the colon is no token, so lastToken is still 'h' when 'm' is reached and
        // minutes are written; in "yyyy-mm" it is 'y' and the month is written.
        if (lastToken == u'h')
          out += padded(time.minute(), count >= 2 ? 2 : 1);
        else if (count <= 2)
          out += padded(date.month(), count);
        else
          out += chinese.monthName(date.month(),
                                   count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        break;
      case 'd':
        // "d" and "dd" give the day of the month; "ddd" and "dddd" give the short and long weekday
        // names.
        if (count <= 2)
          out += padded(date.day(), count);
        else
          out += chinese.dayName(date.dayOfWeek(),
                                 count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        break;
      case 'h': {
        int hour = time.hour();
        // Hours 0 and 12 both become 12 and hour 13 becomes 1.
        if (twelveHours) hour = hour % 12 == 0 ? 12 : hour % 12;
        out += padded(hour, count >= 2 ? 2 : 1);
        break;
      }
      case 'n':
        out += padded(time.minute(), count >= 2 ? 2 : 1);
        break;
      case 's':
        out += padded(time.second(), count >= 2 ? 2 : 1);
        break;
      case 'z':
        // One or two letters give unpadded milliseconds; three or more give exactly three digits.
        out += padded(time.msec(), count >= 3 ? 3 : 1);
        break;
      case '/':
        out += QString(count, u'-');  // the system writes dates as yyyy-MM-dd
        break;
      default:
        out += mask.mid(i, run);
        break;
    }
    // Only date and time letters update lastToken, so an 'n' between an hour and an 'm' turns that
    // 'm' back into a month.
    if (QStringLiteral("ymdhnsz").contains(token)) lastToken = token;
    i += run;
  }
  return out;
}

}  // namespace qor::data
