/*
 * Checks a dictionary row's typed default value against its type word and compares a range's two
 * bounds. The default check trims the type and picks a test by it: the date parser for the two
 * date types, the time parser for times, any number for amounts, and a whole number for the other
 * three numeric words.
 */
#include "definition/DictionaryInputChecks.h"

#include <QTime>

#include "platform/data/DateParsing.h"

namespace qor::definition {
namespace {

// Passes only a whole number in 64-bit range after trimming: " 12 " passes, while "1.5" and ""
// fail.
bool isInteger(const QString& text) {
  bool ok = false;
  text.trimmed().toLongLong(&ok);
  return ok;
}

bool isAmount(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

}  // namespace

std::optional<QString> defaultValueProblem(const QString& type, const QString& defaultValue) {
  // The emptiness test comes before trimming, so a value of only spaces still goes through the
  // typed checks.
  if (defaultValue.isEmpty()) return std::nullopt;
  const QString kind = type.trimmed();
  if (kind == QStringLiteral("日期") || kind == QStringLiteral("日期时间")) {
    // The keyword is matched without case, so "datetime" passes too.
    if (defaultValue.trimmed().compare(QLatin1String("DATETIME"), Qt::CaseInsensitive) == 0 ||
        data::parseDateText(defaultValue.trimmed()).isValid())
      return std::nullopt;
    return QStringLiteral("日期格式无效,不能作为默认值!要定义该字段为当前日期+时间，输入DATETIME");
  }
  if (kind == QStringLiteral("时间")) {
    if (data::parseTimeText(defaultValue.trimmed()).isValid()) return std::nullopt;
    return QStringLiteral("时间格式无效,不能作为默认值!");
  }
  if (kind == QStringLiteral("货币")) {
    if (isAmount(defaultValue)) return std::nullopt;
    return QStringLiteral("货币值无效,不能作为默认值!");
  }
  if (kind == QStringLiteral("整数") || kind == QStringLiteral("浮点") ||
      kind == QStringLiteral("自动")) {
    if (isInteger(defaultValue)) return std::nullopt;
    return QStringLiteral("输入值无效，不能作为默认值!");
  }
  return std::nullopt;
}

// Text that is not a number reads as 0: a minimum of "abc" and a maximum of "-1" give -1 < 0, so
// the range is reversed. Equal bounds are not reversed.
bool isRangeReversed(const QString& minimum, const QString& maximum) {
  return maximum.trimmed().toDouble() < minimum.trimmed().toDouble();
}

}  // namespace qor::definition
