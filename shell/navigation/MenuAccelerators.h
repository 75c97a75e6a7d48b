#pragma once

#include <QStringList>

namespace qor::shell {

// The application menu's top-level captions with accelerators given from the third item
// on, when there are at least three. With n items the first letter is the one of code
// 89 - n ("A" when that is below 65); "E" becomes "G" and "H" becomes "I" before use; an
// item at position 26 or later gets the digit position - 25 instead.
QStringList withAccelerators(const QStringList& captions);

}  // namespace qor::shell
