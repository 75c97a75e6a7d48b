#include "platform/data/engines/foreign/DbfFieldText.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "platform/data/DataError.h"
#include "platform/text/Encoding.h"

namespace qor::data {

namespace {

[[noreturn]] void refuse(const DbfField& field, const QString& why) {
  throw DataError(QStringLiteral("字段“%1”%2").arg(field.name, why), DataErrorKind::BadInput);
}

QByteArray textBytes(const DbfField& field, const QString& text,
                     const text::CodePageEncoder& encoder) {
  const std::optional<QByteArray> bytes = encoder.encode(text);
  if (!bytes) refuse(field, QStringLiteral("不能保存“%1”：其中有表的代码页没有的字符。").arg(text));
  if (bytes->size() > field.width)
    refuse(field, QStringLiteral("最多能存 %1 个字节，“%2”有 %3 个字节。")
                      .arg(field.width)
                      .arg(text)
                      .arg(bytes->size()));
  return *bytes;
}

double numberOf(const DbfField& field, const QVariant& value) {
  bool isNumber = false;
  const double number = value.typeId() == QMetaType::QString
                            ? value.toString().trimmed().toDouble(&isNumber)
                            : value.toDouble(&isNumber);
  if (!isNumber || !std::isfinite(number))
    refuse(field, QStringLiteral("要填数字，不能填“%1”。").arg(value.toString()));
  return number;
}

// Written with the field's decimals; a number that would change on the way, or does not
// fit the width, is refused.
QByteArray numberBytes(const DbfField& field, const QVariant& value) {
  const double number = numberOf(field, value);
  const bool whole = field.decimals == 0 && value.typeId() == QMetaType::LongLong;
  const QByteArray text = whole ? QByteArray::number(value.toLongLong())
                                : QByteArray::number(number, 'f', field.decimals);
  const bool exact =
      whole || std::abs(text.toDouble() - number) <= 1e-9 * std::max(1.0, std::abs(number));
  if (!exact || text.size() > field.width)
    refuse(field, QStringLiteral("放不下 %1：它宽 %2 位，有 %3 位小数。")
                      .arg(value.toString())
                      .arg(field.width)
                      .arg(field.decimals));
  return text.rightJustified(field.width, ' ');
}

QByteArray flagBytes(const DbfField& field, const QVariant& value) {
  if (value.typeId() != QMetaType::QString) return value.toBool() ? "T" : "F";
  const QString text = value.toString().trimmed();
  if (QStringLiteral("TtYy1").contains(text.left(1)) && !text.isEmpty()) return "T";
  if (QStringLiteral("FfNn0").contains(text.left(1)) && !text.isEmpty()) return "F";
  refuse(field, QStringLiteral("要填是或否，不能填“%1”。").arg(text));
}

QDate dateOf(const QVariant& value) {
  if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
    return value.toDate();
  const QString text = value.toString().trimmed();
  const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
  return date.isValid() ? date : QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

QByteArray dateBytes(const DbfField& field, const QVariant& value) {
  const QDate date = dateOf(value);
  if (!date.isValid() || date.year() < 1 || date.year() > 9999)
    refuse(field, QStringLiteral("要填日期，不能填“%1”。").arg(value.toString()));
  return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

}  // namespace

QByteArray dbfFieldText(const DbfField& field, const QVariant& value,
                        const text::CodePageEncoder& encoder) {
  switch (field.nativeType) {
    case 'C':
      return textBytes(field, value.toString(), encoder);
    case 'L':
      return flagBytes(field, value);
    case 'D':
      return dateBytes(field, value);
    case 'N':
    case 'F':
      return numberBytes(field, value);
    default:
      throw DataError(QStringLiteral("备注字段“%1”只能读取，不能修改。").arg(field.name),
                      DataErrorKind::NotSupported);
  }
}

}  // namespace qor::data
