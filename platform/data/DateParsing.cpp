#include "platform/data/DateParsing.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

namespace qor::data {

namespace {

QDate parseDatePart(const QString& text) {
  for (const char* format : {"yyyy-M-d", "yyyy/M/d", "yyyyMMdd", "M/d/yyyy"}) {
    const QDate date = QDate::fromString(text, QString::fromLatin1(format));
    if (date.isValid()) return date;
  }
  return {};
}

}  // namespace

QTime parseTimeText(const QString& text) {
  for (const char* format : {"H:mm:ss", "H:mm", "H:mm:ss.zzz"}) {
    const QTime time = QTime::fromString(text.trimmed(), QString::fromLatin1(format));
    if (time.isValid()) return time;
  }
  return {};
}

QVariant parseDateText(const QString& text) {
  static const QRegularExpression separator(QStringLiteral("[ T]+"));
  const QStringList parts = text.trimmed().split(separator, Qt::SkipEmptyParts);
  if (parts.isEmpty() || parts.size() > 2) return {};
  const QDate date = parseDatePart(parts[0]);
  if (!date.isValid()) return {};
  if (parts.size() == 1) return date;
  const QTime time = parseTimeText(parts[1]);
  if (!time.isValid()) return {};
  return QDateTime(date, time);
}

}  // namespace qor::data
