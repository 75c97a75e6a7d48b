#pragma once

#include <QString>

namespace qor::util {

// Fixed-width codes and names, and text literals. Widths count characters; text that is
// already as wide or wider comes back unchanged.
QString PadLeftZeros(const QString& text, int width);
QString PadRightBlanks(const QString& text, int width);

// Doubles every "'" so the text can stand inside a quoted literal (filters, ADO filter
// values); values of SQL statements are bound as parameters instead.
QString QuoteSqlText(const QString& text);

}  // namespace qor::util
