#include "platform/ui/Skins.h"

#include <QFile>

namespace qor::ui {

QString skinStyleSheet(int skin) {
  if (skin < 0 || skin >= kSkinCount) return {};
  QFile file(QStringLiteral(":/qor/skins/skin%1.qss").arg(skin));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace qor::ui
