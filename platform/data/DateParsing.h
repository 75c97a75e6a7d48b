#pragma once

#include <QVariant>

class QString;
class QTime;

namespace qor::data {

// Reads a date as users and the windows write it: "2006-03-04", "2006/3/4", "20060304" or
// the US form "3/4/2006", optionally followed by a time ("10:20", "10:20:30", ISO "T" too).
// Returns a QDate without a time, a QDateTime with one, and an invalid QVariant for text
// that is no date.
QVariant parseDateText(const QString& text);

// "10:20", "10:20:30" or "10:20:30.125"; an invalid QTime for other text.
QTime parseTimeText(const QString& text);

}  // namespace qor::data
