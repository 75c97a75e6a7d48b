#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qor::data {
enum class FieldKind;
}

namespace qor::core {

// The edit format a numeric field gets whenever a display mask is set.
inline const QString kNumberEditMask = QStringLiteral("#");

// The display mask for a dictionary DisplayFormat and Digit (number of decimals); nothing
// when the field's formats are to stay as they are.
std::optional<QString> numberDisplayMask(const QString& displayFormat, const QString& digit);

// The samples the dictionary editor offers for DisplayFormat, in its order.
const QStringList& displayFormatSamples();

// Kinds of field that take a number display format.
bool takesNumberDisplayFormat(data::FieldKind kind);

}  // namespace qor::core
