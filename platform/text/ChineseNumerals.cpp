#include "platform/text/ChineseNumerals.h"

namespace qor::text {

namespace {
constexpr char16_t kDigits[] = u"〇一二三四五六七八九";
constexpr char16_t kTen = u'十';
}  // namespace

QString ChineseDigits(int n) {
  QString text = QString::number(n);
  for (QChar& c : text) {
    if (c.isDigit()) c = QChar(kDigits[c.digitValue()]);
  }
  return text;
}

QString ChineseNumber(int n) {
  if (n < 0 || n > 99) return ChineseDigits(n);
  if (n < 10) return QString(QChar(kDigits[n]));
  QString text;
  if (n >= 20) text += QChar(kDigits[n / 10]);
  text += QChar(kTen);
  if (n % 10 != 0) text += QChar(kDigits[n % 10]);
  return text;
}

QString ChineseDate(const QString& isoDate) {
  bool yearOk = false, monthOk = false, dayOk = false;
  const int year = isoDate.mid(0, 4).toInt(&yearOk);
  const int month = isoDate.mid(5, 2).toInt(&monthOk);
  const int day = isoDate.mid(8, 2).toInt(&dayOk);
  if (!yearOk || !monthOk || !dayOk) return {};
  return ChineseDigits(year) + u'年' + ChineseNumber(month) + u'月' + ChineseNumber(day) + u'日';
}

}  // namespace qor::text
