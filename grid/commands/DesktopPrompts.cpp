/*
 * Turns the verdicts of linkOpening and attachmentOpening into prompts. Links are refused with a
 * warning, confirmed by the user, or passed through. An attachment is first checked, then written
 * to the private folder, and only the written path is returned.
 */
#include "grid/commands/DesktopPrompts.h"

#include <QDir>

#include "grid/DesktopOpening.h"
#include "grid/PictureFiles.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");

}  // namespace

bool linkMayOpen(ui::Prompter& prompter, const QUrl& target) {
  // Local files are shown with the platform's separators, other targets in display form.
  const QString shown = target.isLocalFile() ? QDir::toNativeSeparators(target.toLocalFile())
                                             : target.toDisplayString();
  switch (linkOpening(target)) {
    case Opening::Refuse:
      prompter.warn(kCaption,
                    QStringLiteral("“%1”是可以运行的程序或脚本，为安全起见不能打开。").arg(shown));
      return false;
    case Opening::Ask:
      return prompter.confirm(kCaption, QStringLiteral("确定要打开“%1”吗？").arg(shown));
    case Opening::Open:
      break;
  }
  return true;
}

std::optional<QString> attachmentFileToOpen(ui::Prompter& prompter, const QByteArray& contents,
                                            const QString& extension, const QString& baseName,
                                            const QString& busyMessage) {
  const QString fileName = baseName + extension;
  // Attachments have no asking step: any verdict other than Open refuses them.
  if (attachmentOpening(extension, contents) != Opening::Open) {
    prompter.warn(
        kCaption,
        QStringLiteral("附件“%1”可能是可以运行的程序或脚本，为安全起见不能打开。").arg(fileName));
    return std::nullopt;
  }
  const std::optional<QString> written = writePrivateFile(fileName, contents);
  // The %1 in busyMessage is filled with the file name, for example "t.doc".
  if (!written) prompter.message(kCaption, busyMessage.arg(fileName), ui::Icon::Warning);
  return written;
}

}  // namespace qor::grid
