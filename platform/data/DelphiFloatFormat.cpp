/*
 * Formats a double through a digit mask. formatFloat picks the "positive;negative;zero" section
 * for the value's sign, scanSection turns that section into literal, digit-place and point
 * elements with minimum digit counts, roundToPlaces rounds the magnitude to the section's fraction
 * places as strings of decimal digits, and SectionWriter lays those digits into the elements.
 * floatToText is the form without a mask, used for an empty mask, for values that are not finite
 * and for magnitudes of 1e18 and above.
 */
#include <QList>
#include <QStringList>
#include <cmath>

#include "platform/data/DelphiFormat.h"

namespace qor::data {

namespace {

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

// Splits "pos;neg;zero" at semicolons outside quoted text.
QStringList splitSections(const QString& mask) {
  // The list starts with one empty section, so a mask without ';' gives one section and "a;;b"
  // gives three, the middle one empty.
  QStringList sections(1);
  QChar quote;
  for (const QChar c : mask) {
    // Inside quotes a semicolon is kept as text; the quote marks stay in the section for
    // scanSection to read.
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (isQuote(c)) {
      quote = c;
    } else if (c == u';') {
      sections.append(QString());
      continue;
    }
    sections.last() += c;
  }
  return sections;
}

struct Element {
  enum Kind { Literal, IntegerDigit, Point, FractionDigit } kind;
  QString text;   // Literal
  // Places are numbered from the left: in "#,##0" the four integer places are 0 to 3.
  int place = 0;  // index among the integer or fraction digit places
};

struct Section {
  QList<Element> elements;
  int integerPlaces = 0;
  int fractionPlaces = 0;
  int minimumIntegerDigits = 0;
  int minimumFractionDigits = 0;
  bool thousands = false;
};

Section scanSection(const QString& text) {
  Section section;
  bool afterPoint = false;
  int firstIntegerZero = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (isQuote(c)) {
      const qsizetype end = text.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? text.size() : end;
      section.elements.append(Element{Element::Literal, text.mid(i + 1, stop - i - 1)});
      // The loop's increment then steps past the closing quote.
      i = stop;
    } else if (c == u'0' || c == u'#') {
      if (afterPoint) {
        // The minimum runs to the last '0' after the point: "0.0#0" gives 3 fraction places with a
        // minimum of 3, and "#.0#" gives a minimum of 1.
        if (c == u'0') section.minimumFractionDigits = section.fractionPlaces + 1;
        section.elements.append(Element{Element::FractionDigit, {}, section.fractionPlaces++});
      } else {
        if (c == u'0' && firstIntegerZero < 0) firstIntegerZero = section.integerPlaces;
        section.elements.append(Element{Element::IntegerDigit, {}, section.integerPlaces++});
      }
    } else if (c == u'.') {
      // Only the first '.' becomes the point; later ones are dropped.
      if (!afterPoint) section.elements.append(Element{Element::Point, {}, 0});
      afterPoint = true;
    } else if (c == u',') {
      // A comma anywhere only switches grouping on and takes no digit place.
      section.thousands = true;
    } else {
      // Any other character, such as a currency sign, is copied as written.
      section.elements.append(Element{Element::Literal, QString(c)});
    }
  }
  if (firstIntegerZero >= 0)
    section.minimumIntegerDigits = section.integerPlaces - firstIntegerZero;
  return section;
}

struct RoundedDigits {
  QString integer;   // without leading zeros; empty for zero
  QString fraction;  // exactly the requested number of places
};

// Rounds on the 15 significant decimal digits of the value, so that 2.675 (stored as
// 2.67499999...) rounds to 2.68 as a user reads it.
RoundedDigits roundToPlaces(double magnitude, int places) {
  // Zero gives an empty integer part and all-zero fraction places.
  if (magnitude == 0) return {QString(), QString(places, u'0')};
  // With 14 digits after the point, 2.675 gives "2.67500000000000e+00", so digits is
  // "267500000000000" and pointAt is 1.
  const QString scientific = QString::number(magnitude, 'e', 14);  // d.dddddddddddddde±x
  QString digits = scientific.left(1) + scientific.mid(2, 14);
  int pointAt = scientific.mid(scientific.indexOf(u'e') + 1).toInt() + 1;
  // For 0.00123 the exponent is -3 and pointAt is -2; two zeros are prepended and the point then
  // stands before the first digit.
  if (pointAt < 0) {
    digits.prepend(QString(-pointAt, u'0'));
    pointAt = 0;
  }
  const int keep = pointAt + places;
  // Padding guarantees that digits[keep], the rounding digit, exists.
  if (digits.size() <= keep) digits += QString(keep + 1 - digits.size(), u'0');
  QString kept = digits.left(keep);
  // Continuing 2.675 with 2 places: keep is 3, kept is "267" and the next digit '5' makes it
  // "268". For 9.96 with 1 place, "99" carries to "00", and the prepended '1' moves the point to
  // give "10" and "0".
  if (digits[keep] >= u'5') {
    qsizetype i = kept.size() - 1;
    for (; i >= 0 && kept[i] == u'9'; --i) kept[i] = u'0';
    if (i >= 0) {
      kept[i] = QChar(kept[i].unicode() + 1);
    } else {
      kept.prepend(u'1');
      ++pointAt;
    }
  }
  QString integer = kept.left(pointAt);
  while (integer.startsWith(u'0')) integer.remove(0, 1);
  return {integer, kept.mid(pointAt)};
}

class SectionWriter {
 public:
  // The constructor pads the integer part with zeros up to the section's minimum and trims
  // trailing fraction zeros down to its minimum: with mask "0.0#", 1.5 gives fraction "50", which
  // is trimmed to "5".
  SectionWriter(const Section& section, const RoundedDigits& digits) : section_(section) {
    integer_ = digits.integer;
    if (integer_.size() < section.minimumIntegerDigits)
      integer_.prepend(QString(section.minimumIntegerDigits - integer_.size(), u'0'));
    fraction_ = digits.fraction;
    while (fraction_.size() > section.minimumFractionDigits && fraction_.endsWith(u'0'))
      fraction_.chop(1);
  }

  QString write() {
    // The overflow is negative when the value has fewer digits than the mask has places: 5 under
    // "#,##0" gives -3, so places 0 to 2 write nothing and place 3 writes the "5".
    const qsizetype overflow = integer_.size() - section_.integerPlaces;
    for (const Element& element : section_.elements) {
      switch (element.kind) {
        case Element::Literal:
          out_ += element.text;
          break;
        case Element::IntegerDigit:
          // Digits beyond the places of the mask come out at the first place.
          if (element.place == 0)
            for (qsizetype i = 0; i < overflow; ++i) putIntegerDigit(i);
          if (overflow + element.place >= 0) putIntegerDigit(overflow + element.place);
          break;
        case Element::Point:
          // A mask with no integer places, such as ".00", writes the whole integer part at the
          // point, so 12.5 gives "12.50".
          if (section_.integerPlaces == 0)
            for (qsizetype i = 0; i < integer_.size(); ++i) putIntegerDigit(i);
          // The point is written only if fraction digits remain after trimming, so "#.##" gives
          // "3" for 3.
          if (!fraction_.isEmpty()) out_ += u'.';
          break;
        case Element::FractionDigit:
          if (element.place < fraction_.size()) out_ += fraction_[element.place];
          break;
      }
    }
    return out_;
  }

 private:
  void putIntegerDigit(qsizetype index) {
    out_ += integer_[index];
    const qsizetype remaining = integer_.size() - 1 - index;
    // A comma follows a digit when a positive multiple of three digits remains after it: "1234567"
    // gets commas after indexes 0 and 3, giving "1,234,567".
    if (section_.thousands && remaining > 0 && remaining % 3 == 0) out_ += u',';
  }

  // The reference must not outlive the caller's Section; formatFloat builds and uses the writer
  // within one expression.
  const Section& section_;
  QString integer_;
  QString fraction_;
  QString out_;
};

}  // namespace

QString floatToText(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (value == 0) return QStringLiteral("0");
  // Fourteen digits after the point give 15 significant digits, and the exponent after 'e' selects
  // between the fixed and scientific forms.
  const QString scientific = QString::number(value, 'e', 14);
  const qsizetype e = scientific.indexOf(u'e');
  const int exponent = scientific.mid(e + 1).toInt();
  auto withoutTrailingZeros = [](QString digits) {
    if (digits.contains(u'.')) {
      while (digits.endsWith(u'0')) digits.chop(1);
      if (digits.endsWith(u'.')) digits.chop(1);
    }
    return digits;
  };
  // Exponents of 15 and above, and magnitudes below 1e-5, take the scientific form: 1.5e20 gives
  // "1.5E20" and 1e-6 gives "1E-6".
  if (exponent >= 15 || std::fabs(value) < 0.00001)
    return withoutTrailingZeros(scientific.left(e)) + u'E' + QString::number(exponent);
  // Fixed form with 14 - exponent decimals keeps 15 significant digits: 1234.5 has exponent 3, so
  // 11 decimals, and trailing zeros are stripped to "1234.5".
  return withoutTrailingZeros(QString::number(value, 'f', std::max(0, 14 - exponent)));
}

QString formatFloat(const QString& mask, double value) {
  if (mask.isEmpty() || !std::isfinite(value) || std::fabs(value) >= 1e18)
    return floatToText(value);
  const QStringList sections = splitSections(mask);
  // Zero uses the third section and negatives the second; a missing or empty section falls back to
  // the first.
  int index = value == 0 ? 2 : (value < 0 ? 1 : 0);
  if (index >= sections.size() || sections[index].isEmpty()) index = 0;
  const Section section = scanSection(sections[index]);
  const RoundedDigits digits = roundToPlaces(std::fabs(value), section.fractionPlaces);
  // A value that rounds to zero, such as -0.001 under "0.00", shows as "0.00" with no minus sign.
  const bool roundsToZero =
      digits.integer.isEmpty() && digits.fraction.count(u'0') == digits.fraction.size();
  const QString text = SectionWriter(section, digits).write();
  // The sign is written only when the section for positive values serves a negative one.
  return value < 0 && index == 0 && !roundsToZero ? u'-' + text : text;
}

}  // namespace qor::data
