/*
 * Pads codes to a fixed width with Qt's justify calls, which never cut longer text, and doubles
 * single quotes inside literals.
 */
#include "core/util/PaddingAndQuoting.h"

namespace qor::util {

QString PadLeftZeros(const QString& text, int width) { return text.rightJustified(width, u'0'); }

QString PadRightBlanks(const QString& text, int width) { return text.leftJustified(width, u' '); }

QString QuoteSqlText(const QString& text) {
  QString quoted = text;
  return quoted.replace(u'\'', QStringLiteral("''"));
}

}  // namespace qor::util
