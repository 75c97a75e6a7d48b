#pragma once

#include <QVariant>
#include <optional>

class QString;

namespace qor::data {

struct Field;

// The value a text gives a field, as assigning a field's text does: numbers and dates are
// read from their plain text, booleans from "True"/"False" (or 1/0), empty text clears a
// non-text field. No value when the text does not fit the field's kind, or the kind takes
// no text (pictures and other binary objects).
std::optional<QVariant> fieldValueFromText(const Field& field, const QString& text);

}  // namespace qor::data
