#pragma once

#include <QString>

class QDateTime;

namespace qor::data {

// The number and date masks of the data dictionary and the field display formats follow
// the Delphi runtime the masks were written for.

// FormatFloat: '0' and '#' digit places, ',' thousands (every three digits wherever the
// commas stand), the first '.' as decimal point, quoted and other text copied, sections
// "positive;negative;zero" (an empty section falls back to the first); rounds half away
// from zero. An empty mask gives floatToText.
QString formatFloat(const QString& mask, double value);

// FloatToStr: up to 15 significant digits without trailing zeros ("1234.5", "0.1"),
// scientific "1.5E20" / "1E-6" outside the fixed range.
QString floatToText(double value);

// FormatDateTime: y m d h n s z and am/pm tokens ("yyyy-mm-dd", "yyyy年mm月dd日",
// "hh:nn:ss"); 'm' right after an hour token means minutes; '/' is the date separator "-",
// quoted and other text is copied.
QString formatDateTime(const QString& mask, const QDateTime& value);

}  // namespace qor::data
