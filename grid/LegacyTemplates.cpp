#include "grid/LegacyTemplates.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/office/TemplatePackage.h"

namespace qor::grid {
namespace {

constexpr int kConversionMilliseconds = 120000;

// The user's own folder under the program's data folder, made when missing.
QString privateFolder(const QString& name) {
  QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
  folder.mkpath(name);
  QFile::setPermissions(folder.filePath(name),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder.filePath(name);
}

}  // namespace

QString fillableTemplate(const QString& path, const QString& format) {
  const QFileInfo source(path);
  if (!source.isFile() || !office::isLegacyOfficeFile(path)) return path;
  const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (office.isEmpty()) return path;
  // One folder per template, so templates of the same name in other folders keep apart.
  const QString key = QString::fromLatin1(
      QCryptographicHash::hash(source.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(16));
  const QString folder = QDir(privateFolder(QStringLiteral("converted"))).filePath(key);
  QDir().mkpath(folder);
  const QString converted = QDir(folder).filePath(source.completeBaseName() + u'.' + format);
  const QFileInfo copy(converted);
  if (copy.isFile() && copy.lastModified() >= source.lastModified()) return converted;

  QProcess convert;
  // A profile of its own, so a LibreOffice the user has open is not asked instead; the
  // template goes by its absolute path, which no option starts with.
  convert.start(
      office, {QStringLiteral("-env:UserInstallation=") +
                   QUrl::fromLocalFile(privateFolder(QStringLiteral("office-profile"))).toString(),
               QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
               QStringLiteral("--outdir"), folder, source.absoluteFilePath()});
  if (!convert.waitForFinished(kConversionMilliseconds)) {
    convert.kill();
    convert.waitForFinished();
    return path;
  }
  return convert.exitCode() == 0 && QFileInfo(converted).isFile() ? converted : path;
}

}  // namespace qor::grid
