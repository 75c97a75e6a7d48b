/*
 * Turns the mapping rows of Word and Excel templates into specs, and specs into the values
 * written. parseBookmarkSpec and bookmarkText give a bookmark's text from a field's text.
 * parseExcelFieldSpec and excelCellValue give a cell's value from a record whose fields are read
 * through a callback. Parsing is kept apart from evaluation, so one parsed spec serves many
 * records.
 */
#include "platform/office/TemplateSpecs.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "platform/data/VariantTypes.h"
#include "platform/text/ChineseNumerals.h"

namespace qor::office {

namespace {

const QString kChineseDateSuffix = QStringLiteral("日期大写");

// Dates and date-times both become yyyy-MM-dd, so a date-time loses its time. Anything else falls
// back to QVariant's own text, which makes a null value an empty string.
QString cellText(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QDate:
      return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
      return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
      return value.toString();
  }
}

// A value as a whole number as the product asks it: null counts 0, numbers are rounded,
// texts must read as numbers.
std::optional<qint64> integerOf(const QVariant& value) {
  // Null counts as zero, so a product with an empty field gives 0 and does not leave the cell
  // unchanged.
  if (value.isNull()) return 0;
  bool ok = false;
  const double number =
      data::isNumberVariant(value) ? value.toDouble(&ok) : value.toString().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The finiteness check
  // above keeps infinity and NaN out of it.
  return std::llround(number);
}

}  // namespace

std::optional<BookmarkSpec> parseBookmarkSpec(const QString& spec) {
  const QStringList parts = spec.split(u',');
  BookmarkSpec result;
  // split yields at least one element, so first() has something to read even for an empty spec.
  // Such a spec then fails on the empty name.
  result.name = parts.first().trimmed();
  if (result.name.isEmpty()) return std::nullopt;
  if (parts.size() == 1) return result;
  const QString second = parts.at(1).trimmed();
  if (second == kChineseDateSuffix) {
    result.part = BookmarkSpec::Part::ChineseDate;
    return result;
  }
  bool ok = false;
  result.part = BookmarkSpec::Part::Substring;
  result.start = second.toInt(&ok);
  if (!ok) return std::nullopt;
  // An empty third piece, as in "name,3,", keeps the default length 255.
  if (parts.size() > 2 && !parts.at(2).trimmed().isEmpty()) {
    result.length = parts.at(2).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  return result;
}

std::optional<QString> bookmarkText(const BookmarkSpec& spec, const QString& fieldText) {
  const QString value = fieldText + u' ';
  switch (spec.part) {
    case BookmarkSpec::Part::WholeText:
      return value;
    case BookmarkSpec::Part::ChineseDate: {
      // Only the first ten characters are checked, so a date followed by a time still passes as a
      // date.
      const QString datePart = fieldText.trimmed().left(10);
      if (!QDate::fromString(datePart, QStringLiteral("yyyy-MM-dd")).isValid()) return std::nullopt;
      return text::ChineseDate(datePart);
    }
    case BookmarkSpec::Part::Substring:
      // Start counts from 1, and values below 1 act as 1. A negative length takes nothing.
      // Example: "ABCDEFG" with start 3 and length 2 gives "CD". With start 6 and the default
      // length it gives "FG " with the appended blank.
      return value.mid(std::max(spec.start, 1) - 1, std::max(spec.length, 0));
  }
  return std::nullopt;
}

ExcelFieldSpec parseExcelFieldSpec(const QString& spec) {
  ExcelFieldSpec result;
  // Any asterisk makes the spec a product, and commas then stop being separators: "a,b*c" gives
  // the fields "a,b" and "c".
  result.product = spec.contains(u'*');
  for (const QString& field : spec.split(result.product ? u'*' : u','))
    if (!field.trimmed().isEmpty()) result.fields << field.trimmed();
  return result;
}

QVariant excelCellValue(const ExcelFieldSpec& spec, const FieldValueOf& valueOf) {
  if (spec.product) {
    // A product needs exactly two fields. Any other count gives an invalid value, which leaves the
    // cell as it is.
    if (spec.fields.size() != 2) return {};
    const std::optional<qint64> first = integerOf(valueOf(spec.fields.at(0)));
    const std::optional<qint64> second = integerOf(valueOf(spec.fields.at(1)));
    if (!first || !second) return {};
    return QVariant(*first * *second);
  }
  if (spec.fields.size() == 1) {
    const QVariant value = valueOf(spec.fields.first());
    // Only a lone field keeps its number type. Several fields are always joined as text.
    if (data::isNumberVariant(value)) return value;
  }
  QStringList texts;
  for (const QString& field : spec.fields) texts << cellText(valueOf(field));
  // Empty values still bring their blank into the join, and trimming removes only the outer
  // blanks: "a", "", "b" gives "a  b".
  return texts.join(u' ').trimmed();
}

}  // namespace qor::office
