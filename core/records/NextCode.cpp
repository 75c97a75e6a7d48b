#include "core/records/NextCode.h"

#include <QList>

#include "core/util/PaddingAndQuoting.h"

namespace qor::core {
namespace {

struct Run {
  QString text;
  bool digits = false;
};

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QList<Run> splitIntoRuns(const QString& value) {
  QList<Run> runs;
  for (const QChar c : value) {
    if (runs.isEmpty() || runs.last().digits != isDigit(c)) runs.append({QString(), isDigit(c)});
    runs.last().text.append(c);
  }
  return runs;
}

// Decimal increment on the text itself, so a run of any length counts on; the result keeps
// at least the run's length ("009" -> "010", "99" -> "100").
QString incrementDigits(const QString& digits) {
  QString result = digits;
  int i = result.size() - 1;
  for (; i >= 0; --i) {
    if (result[i] != u'9') {
      result[i] = QChar(result[i].unicode() + 1);
      return result;
    }
    result[i] = u'0';
  }
  return u'1' + result;
}

// The last digit run that follows a non-digit run; failing that (with two runs or more) the
// value starts with its only digit run.
int runToIncrement(const QList<Run>& runs) {
  for (int i = runs.size() - 1; i > 0; --i) {
    if (runs[i].digits && !runs[i - 1].digits) return i;
  }
  return 0;
}

QString incrementedRuns(const QString& value) {
  const QList<Run> runs = splitIntoRuns(value);
  if (runs.size() < 2) return QString();
  const int target = runToIncrement(runs);
  QString result;
  for (int i = 0; i < runs.size(); ++i)
    result += i == target ? incrementDigits(runs[i].text) : runs[i].text;
  return result;
}

}  // namespace

QString NextCode(const QString& value) {
  if (value.isEmpty()) return QStringLiteral("1");
  bool isInteger = false;
  // A 32-bit integer, as the codes were always counted; longer digit strings fall through
  // to the run rule, where they form a single run. A code padded with trailing blanks (as
  // char columns hand it back) is no integer: its digits count on in place, so "0005  "
  // gives "0006  " and not "000006".
  const int number = value.toInt(&isInteger);
  if (value.back().isSpace()) isInteger = false;
  const QString next = isInteger ? QString::number(qint64(number) + 1) : incrementedRuns(value);
  return util::PadLeftZeros(next, value.size());
}

}  // namespace qor::core
