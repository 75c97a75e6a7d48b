#pragma once

class QString;

namespace qor::settings {

// The text of a value on its "key=value" line. Most values are written as they are. One
// that a reader would change (blanks at its ends, which readers trim, or enclosing double
// quotes, which readers strip) or that would break its line (CR, LF, NUL) is written in
// double quotes, with CR, LF and NUL as \r, \n and \0 and a backslash doubled only where it
// would otherwise start one of those; so paths keep their single backslashes and a quoted
// value still reads the same in readers that only strip the quotes.
QString encodeIniValue(const QString& value);
// The value of a line's text after "=", blanks at its ends already trimmed.
QString decodeIniValue(const QString& text);

}  // namespace qor::settings
