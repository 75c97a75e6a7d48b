#include "grid/DesktopOpening.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace qor::grid {
namespace {

// How much of a file is read to recognise a program or script.
constexpr qint64 kHeadSize = 64;

QByteArray headOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(kHeadSize) : QByteArray();
}

bool isRunnableFile(const QFileInfo& file) {
  return isExecutableType(file.suffix()) ||
         (file.isFile() && (file.isExecutable() || isExecutableContent(headOf(file.filePath()))));
}

}  // namespace

bool isPlainExtension(const QString& extension) {
  static const QRegularExpression plain(QStringLiteral("^\\.[A-Za-z0-9]{1,8}$"));
  return plain.match(extension).hasMatch();
}

bool isExecutableType(const QString& extension) {
  static const QSet<QString> types = [] {
    QSet<QString> set;
    for (const char* type :
         {// scripts
          "sh", "bash", "zsh", "ksh", "csh", "fish", "command", "tool", "py", "pyc", "pyw", "pl",
          "rb", "php", "js", "jse", "vbs", "vbe", "wsf", "wsh", "ps1", "psm1", "bat", "cmd", "hta",
          "jar",
          // desktop entries and shortcuts
          "desktop", "lnk", "url", "scf", "reg", "inf", "service",
          // programs, libraries and installers
          "exe", "com", "scr", "pif", "cpl", "msi", "msp", "bin", "run", "elf", "out", "so", "ko",
          "dll", "appimage", "deb", "rpm", "apk", "flatpakref", "snap", "app"})
      set.insert(QLatin1String(type));
    return set;
  }();
  QString type = extension.trimmed().toLower();
  if (type.startsWith(u'.')) type.remove(0, 1);
  return types.contains(type);
}

bool isExecutableContent(const QByteArray& contents) {
  const QByteArray head = contents.left(kHeadSize).trimmed();
  return head.startsWith(
             "\x7f"
             "ELF") ||
         head.startsWith("#!") || head.startsWith("MZ") || head.startsWith("[Desktop Entry]");
}

Opening attachmentOpening(const QString& extension, const QByteArray& contents) {
  if (!isPlainExtension(extension) || isExecutableType(extension) || isExecutableContent(contents))
    return Opening::Refuse;
  return Opening::Open;
}

Opening linkOpening(const QUrl& target) {
  const QString scheme = target.scheme().toLower();
  if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") return Opening::Open;
  if (target.isLocalFile() && isRunnableFile(QFileInfo(target.toLocalFile())))
    return Opening::Refuse;
  return Opening::Ask;
}

}  // namespace qor::grid
