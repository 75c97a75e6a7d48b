#include "shell/dispatch/ExternalApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "shell/dispatch/ApplicationTargets.h"
#include "shell/dispatch/DesktopShell.h"

namespace qor::shell {

namespace {

bool startsAsWebAddress(const QString& target) {
  return target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         target.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

QString extensionOf(const QString& target) {
  const QString suffix = QFileInfo(target).suffix().toLower();
  return suffix.isEmpty() ? QString() : u'.' + suffix;
}

bool isMusic(const QString& extension) {
  static const QStringList music{QStringLiteral(".mid"), QStringLiteral(".wav"),
                                 QStringLiteral(".mp3"), QStringLiteral(".rmi")};
  return music.contains(extension);
}

// What the browser page can show.
bool isBrowserTarget(const QString& target, const QString& extension) {
  static const QStringList pages{QStringLiteral(".html"), QStringLiteral(".htm"),
                                 QStringLiteral(".gif"),  QStringLiteral(".bmp"),
                                 QStringLiteral(".doc"),  QStringLiteral(".xls"),
                                 QStringLiteral(".pdf"),  QStringLiteral(".php"),
                                 QStringLiteral(".jsp"),  QStringLiteral(".asp")};
  return startsAsWebAddress(target) || pages.contains(extension);
}

// The nodes the tree shows as web pages.
bool isWebPage(const QString& target, const QString& extension) {
  static const QStringList pages{QStringLiteral(".htm"), QStringLiteral(".html"),
                                 QStringLiteral(".mht")};
  return startsAsWebAddress(target) || pages.contains(extension);
}

}  // namespace

void startExternalApplication(const QString& title, const QString& exeFileName,
                              const QString& programFolder, const ApplicationTargets& targets,
                              DesktopShell& desktop) {
  QString target = exeFileName.trimmed();
  const QString inProgramFolder = QDir(programFolder).filePath(target);
  if (!target.isEmpty() && QFileInfo::exists(inProgramFolder)) target = inProgramFolder;
  const QString extension = extensionOf(target);
  if (isMusic(extension)) {
    targets.playMedia(target);
    return;
  }
  if (isBrowserTarget(target, extension) && targets.browserPageOpen()) {
    targets.showInBrowserPage(target);
    return;
  }
  if (isWebPage(target, extension)) {
    desktop.openUrl(QUrl::fromUserInput(target));
    return;
  }
  if (desktop.showWindowTitled(title)) return;
  const QFileInfo file(target);
  if (file.isFile() && file.isExecutable())
    desktop.startProgram(file.absoluteFilePath(), file.absolutePath());
  else
    desktop.openUrl(QUrl::fromUserInput(target, programFolder, QUrl::AssumeLocalFile));
}

}  // namespace qor::shell
