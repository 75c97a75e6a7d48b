#include "shell/navigation/MenuAccelerators.h"

namespace qor::shell {

QStringList withAccelerators(const QStringList& captions) {
  if (captions.size() < 3) return captions;
  QStringList result = captions;
  const int count = int(captions.size());
  char letter = 89 - count < 65 ? 'A' : char(89 - count);
  for (int position = 2; position < count; ++position) {
    if (letter == 'E') letter = 'G';
    if (letter == 'H') letter = 'I';
    const QString key =
        position < 26 ? QString(QLatin1Char(letter)) : QString::number(position - 25);
    result[position] += QStringLiteral("(&") + key + u')';
    ++letter;
  }
  return result;
}

}  // namespace qor::shell
