#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qor::data {
enum class FieldKind;
}

namespace qor::core {

// The edit format a numeric field gets whenever a display mask is set: the plain number
// without currency sign or grouping, with all its decimals. An integer-only mask ("#")
// would round 12.5 to "13" and blank a zero, and posting the edit would store that.
inline const QString kNumberEditMask = QStringLiteral("0.###############");

// The display mask for a dictionary DisplayFormat and Digit (number of decimals); nothing
// when the field's formats are to stay as they are.
std::optional<QString> numberDisplayMask(const QString& displayFormat, const QString& digit);

// The samples the dictionary editor offers for DisplayFormat, in its order.
const QStringList& displayFormatSamples();

// Kinds of field that take a number display format.
bool takesNumberDisplayFormat(data::FieldKind kind);

}  // namespace qor::core
