#pragma once

#include <QString>

namespace qor::text {

// Chinese numerals as written in dates and documents.

// 0-99 in words: 7 → 七, 12 → 十二, 20 → 二十, 31 → 三十一. Numbers outside 0-99 have no word
// form here and are written digit by digit (ChineseDigits).
QString ChineseNumber(int n);

// Each decimal digit of n with its own numeral, without leading zeros: 2006 → 二〇〇六.
QString ChineseDigits(int n);

// "yyyy-mm-dd" → 二〇〇六年五月一日. Empty when the year, month or day part is no number.
QString ChineseDate(const QString& isoDate);

}  // namespace qor::text
