// qordemo [folder]: makes the office-equipment demo library "办公设备.qor" and its settings
// file in the folder (by default the folder of qordesk). An existing library is kept.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "DemoLibrary.h"
#include "core/library/DatabaseSettings.h"
#include "platform/data/DataError.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "platform/settings/ProgramFolder.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  const QStringList arguments = app.arguments().mid(1);
  const QString folder = arguments.value(0, QString::fromUtf8(QORDESK_FOLDER));
  const QString path = QDir(folder).filePath(qor::demo::kLibraryFileName);
  if (QFileInfo::exists(path)) {
    out << "qordemo: " << path << " exists already; left as it is\n";
    return 0;
  }
  if (!QDir().mkpath(folder)) {
    err << "qordemo: cannot create the folder " << folder << "\n";
    return 1;
  }
  qor::settings::IniFile ini(qor::settings::settingsFilePath(folder));
  try {
    qor::demo::createDemoLibrary(path, qor::settings::libraryPassword(ini), 360);
  } catch (const qor::data::DataError& error) {
    err << "qordemo: " << error.message() << "\n";
    return 1;
  }
  qor::demo::writeDemoSettings(ini);
  out << "qordemo: created " << path << "\n";
  return 0;
}
