#include "platform/ui/Skins.h"

#include <QFile>

namespace qor::ui {

QString skinStyleSheet(int number) {
  if (number < 1 || number > kSkinCount) return {};
  QFile file(QStringLiteral(":/qor/skins/skin%1.qss").arg(number));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace qor::ui
