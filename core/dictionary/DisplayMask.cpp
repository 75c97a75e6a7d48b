#include "core/dictionary/DisplayMask.h"

#include <QHash>

#include "platform/data/FieldKind.h"

namespace qor::core {
namespace {

// The decimal part: "." and as many zeros as Digit says; nothing for an empty or "0" Digit.
QString decimalPart(const QString& digit) {
  bool isNumber = false;
  const int places = digit.trimmed().toInt(&isNumber);
  if (!isNumber || places <= 0) return QString();
  return u'.' + QString(places, u'0');
}

}  // namespace

std::optional<QString> numberDisplayMask(const QString& displayFormat, const QString& digit) {
  const QString format = displayFormat.trimmed();
  const QString d = decimalPart(digit);
  // "%1" stands for the decimal part; the three masks without it ignore Digit.
  static const QHash<QString, QString> masks = {
      {QStringLiteral("123,456,789"), QStringLiteral("###,###,###%1")},
      {QStringLiteral("$123,456,789"), QStringLiteral("$###,###,###%1")},
      {QStringLiteral("123,456,789$"), QStringLiteral("###,###,###%1$")},
      {QStringLiteral("$12,34,56,789"), QStringLiteral("$##,##,##,###")},
      {QStringLiteral("12,34,56,789$"), QStringLiteral("##,##,##,###%1$")},
      {QStringLiteral("￥123,456,789"), QStringLiteral("￥###,###,###")},
      {QStringLiteral("123,456,789￥"), QStringLiteral("###,###,###%1￥")},
      {QStringLiteral("￥12,34,56,789"), QStringLiteral("￥##,##,##,###")},
      {QStringLiteral("12,34,56,789￥"), QStringLiteral("##,##,##,###%1￥")},
  };
  if (format.isEmpty()) {
    if (d.isEmpty()) return std::nullopt;
    return u'#' + d;
  }
  const auto known = masks.constFind(format);
  if (known == masks.constEnd()) return format;
  QString mask = *known;
  return mask.replace(QStringLiteral("%1"), d);
}

const QStringList& displayFormatSamples() {
  static const QStringList samples = {
      QString(),
      QStringLiteral("123,456,789"),
      QStringLiteral("12,34,56,789"),
      QStringLiteral("$123,456,789"),
      QStringLiteral("123,456,789$"),
      QStringLiteral("$12,34,56,789"),
      QStringLiteral("12,34,56,789$"),
      QStringLiteral("￥123,456,789"),
      QStringLiteral("123,456,789￥"),
      QStringLiteral("￥12,34,56,789"),
      QStringLiteral("12,34,56,789￥"),
  };
  return samples;
}

bool takesNumberDisplayFormat(data::FieldKind kind) {
  using data::FieldKind;
  switch (kind) {
    case FieldKind::Smallint:
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
      return true;
    default:
      return false;
  }
}

}  // namespace qor::core
