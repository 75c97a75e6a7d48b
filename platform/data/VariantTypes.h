#pragma once

#include <QVariant>

namespace qor::data {

// Whether a value holds a number of any width, integral or floating.
bool isNumberVariant(const QVariant& value);

}  // namespace qor::data
