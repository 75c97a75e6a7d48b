/*
 * Reads a file the user chose into memory. If the file cannot be opened, it warns with only the
 * file's name, not its folder, and returns nothing.
 */
#include "forms/windows/ChosenFile.h"

#include <QFile>
#include <QFileInfo>

#include "platform/ui/Prompter.h"

namespace qor::forms {

std::optional<QByteArray> readChosenFile(ui::Prompter& prompter, const QString& path) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) return file.readAll();
  prompter.warn(QStringLiteral("系统提示"),
                QStringLiteral("无法读取文件“%1”。").arg(QFileInfo(path).fileName()));
  return std::nullopt;
}

}  // namespace qor::forms
